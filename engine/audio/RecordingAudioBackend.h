#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One recorded call of an audio source.
struct AudioCall {
    AudioAction action = AudioAction::Play;
    ObjectId source;
    std::string sourceName;
    std::string clip;  // the clip's name, for Play and PlayOneShot
    bool loop = false;
    float volume = 1.0f;  // as heard before muting: the source's volume, times a one-shot's scale
    bool muted = false;
    bool operator==(const AudioCall&) const = default;
};

// The headless backend: plays nothing and records every call, so tests and the bot can check
// what was heard. It also keeps each source's playing state in real time from the clips'
// lengths, so IsPlaying reads as it would with a sound device.
class RecordingAudioBackend : public AudioBackend {
public:
    void Apply(const AudioCommand& command) override;
    bool IsPlaying(ObjectId source) const override;
    void Forget(ObjectId source) override;
    void Update(float realDelta) override;

    const std::vector<AudioCall>& Calls() const { return calls_; }
    // The calls with this action, in order.
    std::vector<AudioCall> CallsOf(AudioAction action) const;
    void Clear() { calls_.clear(); }

private:
    struct Playback {
        float left = 0.0f;  // seconds of the clip still to play
        bool loop = false;
        bool paused = false;
    };

    std::vector<AudioCall> calls_;
    std::map<uint64_t, Playback> playing_;  // by SourceKey
};

}  // namespace engine
