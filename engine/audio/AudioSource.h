#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A speaker on a game object. It plays its own clip (once or looping) and any number of
// one-shots at the same time, through the current audio system's backend.
//
//   Play            the source's clip from the start, looping when Loop() is on; a clip that
//                   was playing is replaced
//   PlayOneShot     `clip` once, alongside whatever plays, at Volume() times `volumeScale`
//   Pause / Resume  hold and continue everything the source plays; Resume plays on from where
//                   Pause stopped it
//   Stop            ends everything the source plays
//   SetVolume       0..1, applies at once to what plays
//   SetMute         silences the source without stopping it: muted sounds play on unheard
//
// IsPlaying() is about the source's own clip only (not one-shots): true from Play until it
// ends, is stopped or is paused. Deactivating or destroying the source stops its sounds.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Send(AudioAction action, std::shared_ptr<const AudioClip> clip = nullptr,
              float scale = 1.0f);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
};

}  // namespace engine
