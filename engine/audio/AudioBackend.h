#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

// A source's handle as one number, for keeping per-source state.
inline uint64_t SourceKey(ObjectId source) {
    return (static_cast<uint64_t>(source.slot) << 32) | source.version;
}

enum class AudioAction { Play, PlayOneShot, Pause, Resume, Stop, SetVolume, SetMute };

// One call of an audio source, as the backend receives it. `volume` is the source's volume and
// `scale` a one-shot's own volume scale (1 otherwise); `muted` is the source's mute switch.
struct AudioCommand {
    AudioAction action = AudioAction::Play;
    ObjectId source;
    std::string_view sourceName;            // the source's object, for the recorder
    std::shared_ptr<const AudioClip> clip;  // set for Play and PlayOneShot
    bool loop = false;                      // Play: repeat the clip until stopped
    float volume = 1.0f;
    float scale = 1.0f;
    bool muted = false;
};

// Where audio sources' calls go: the sound device, or the headless recorder.
//
// Per source: Play starts the source's own clip (replacing the one it was playing); one-shots
// play alongside, any number at once. Pause, Resume and Stop act on everything the source plays;
// volume and mute apply at once to all of it, and a muted source keeps playing silently.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Apply(const AudioCommand& command) = 0;
    // The source's own clip is playing (started, not paused, not finished or stopped).
    virtual bool IsPlaying(ObjectId source) const = 0;
    // The source is gone: whatever it plays stops.
    virtual void Forget(ObjectId source) = 0;
    // Once per frame, with the frame's real seconds.
    virtual void Update(float realDelta) = 0;
};

}  // namespace engine
