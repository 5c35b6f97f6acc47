/*
 * Turns calls on a source into commands for the current audio system's backend. The settings live
 * in the source, and Send copies them into the command it builds, so a backend need not look back
 * at the source. With no current system, settings and the paused flag still change but nothing is
 * sent.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Send(AudioAction::SetVolume);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Send(AudioAction::SetMute);
}

// Without a clip this clears the paused flag but sends nothing, so a sound that was already
// playing is not replaced.
void AudioSource::Play() {
    paused_ = false;
    if (clip_) {
        Send(AudioAction::Play, clip_);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip) {
        // The scale has a floor but no ceiling here: 2 on a source at volume 0.4 asks for 0.8.
        Send(AudioAction::PlayOneShot, std::move(clip), std::max(volumeScale, 0.0f));
    }
}

void AudioSource::Pause() {
    paused_ = true;
    Send(AudioAction::Pause);
}

void AudioSource::Resume() {
    if (paused_) {
        paused_ = false;
        Send(AudioAction::Resume);
    }
}

void AudioSource::Stop() {
    paused_ = false;
    Send(AudioAction::Stop);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    return system && system->Backend().IsPlaying(Id());
}

void AudioSource::OnDisable() {
    paused_ = false;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Backend().Forget(Id());
    }
}

void AudioSource::OnDestroy() {
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Backend().Forget(Id());
    }
}

void AudioSource::Send(AudioAction action, std::shared_ptr<const AudioClip> clip, float scale) {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        return;
    }
    AudioCommand command;
    command.action = action;
    command.source = Id();
    command.sourceName = gameObject().Name();
    command.clip = std::move(clip);
    command.loop = loop_;
    command.volume = volume_;
    command.scale = scale;
    command.muted = mute_;
    system->Backend().Apply(command);
}

}  // namespace engine
