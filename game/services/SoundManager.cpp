/*
 * Plays effects and music through two audio sources and keeps their mute state in step with the
 * stored switches. Start must run with both sources set, since it applies the switches to them.
 * The music calls start tasks that share CRFadeMusic, which writes the volume of musicSource frame
 * by frame.
 */
#include "game/services/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

namespace {

bool IsSwitchOff(const char* key) {
    // A missing key reads as 1, so a switch never stored counts as on.
    return engine::KeyValueStore::Current().GetInt(key, 1) == 0;
}

void CreateSwitchWhenAbsent(const char* key) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    if (!store.HasKey(key)) {
        store.SetInt(key, 1);
    }
}

// Flips a stored switch and mutes or unmutes its source to match.
void Toggle(const char* key, engine::AudioSource& source) {
    // Read before the store is written: a stored 0 becomes 1 and unmutes, while any other value
    // becomes 0 and mutes.
    const bool turnOn = IsSwitchOff(key);
    engine::KeyValueStore::Current().SetInt(key, turnOn ? 1 : 0);
    source.SetMute(!turnOn);
}

}  // namespace

bool SoundManager::IsSoundOff() const {
    return IsSwitchOff(PlayerPrefsKeys::PPK_SOUND);
}

bool SoundManager::IsMusicOff() const {
    return IsSwitchOff(PlayerPrefsKeys::PPK_MUSIC);
}

void SoundManager::Start() {
    CreateSwitchWhenAbsent(PlayerPrefsKeys::PPK_SOUND);
    CreateSwitchWhenAbsent(PlayerPrefsKeys::PPK_MUSIC);
    soundSource->SetMute(IsSoundOff());
    musicSource->SetMute(IsMusicOff());
}

void SoundManager::PlayServicesSound(const Clip& (SoundManager::*clip)() const) {
    ServicesManager* services = ServicesManager::Instance();
    if (SoundManager* sound = services != nullptr ? services->SoundManager() : nullptr) {
        // The member pointer is applied to the live manager, so the caller names a clip without
        // needing an instance.
        sound->PlaySound((sound->*clip)());
    }
}

void SoundManager::PlaySound(const Clip& clip) {
    soundSource->PlayOneShot(clip);
}

void SoundManager::PlayMusic(const Clip& clip, float increaseVolumeTime) {
    // Leaves before the clip is set, so switching music on later does not start this clip by
    // itself.
    if (IsMusicOff()) {
        return;
    }
    musicSource->SetClip(clip);
    musicSource->SetLoop(true);
    musicSource->Play();
    StartTask(CRIncreaseVolume(increaseVolumeTime));
}

void SoundManager::StopMusic(float decreaseVolumeTime) {
    StartTask(CRDecreaseVolume(decreaseVolumeTime));
}

void SoundManager::PauseMusic(float decreaseVolumeTime) {
    StartTask(CRPauseMusic(decreaseVolumeTime));
}

void SoundManager::ResumeMusic(float increaseVolumeTime) {
    StartTask(CRResumeMusic(increaseVolumeTime));
}

void SoundManager::ToggleSound() {
    Toggle(PlayerPrefsKeys::PPK_SOUND, *soundSource);
}

void SoundManager::ToggleMusic() {
    Toggle(PlayerPrefsKeys::PPK_MUSIC, *musicSource);
}

engine::FrameTask SoundManager::CRIncreaseVolume(float increasingTime) {
    musicSource->SetVolume(0.0f);
    co_await CRFadeMusic(0.0f, kMaxMusicVolume, increasingTime);
}

engine::FrameTask SoundManager::CRDecreaseVolume(float decreasingTime) {
    // Starts from the current volume, so stopping during another fade causes no jump at the
    // beginning.
    co_await CRFadeMusic(musicSource->Volume(), 0.0f, decreasingTime);
    musicSource->Stop();
}

engine::FrameTask SoundManager::CRPauseMusic(float decreasingTime) {
    const float volume = musicSource->Volume();
    co_await CRFadeMusic(volume, 0.0f, decreasingTime);
    musicSource->Pause();
    // Restored only after pausing, so the jump back is not heard; a later fade-out reads this
    // volume as its start.
    musicSource->SetVolume(volume);
}

engine::FrameTask SoundManager::CRResumeMusic(float increasingTime) {
    musicSource->Resume();
    musicSource->SetVolume(0.0f);
    co_await CRFadeMusic(0.0f, kMaxMusicVolume, increasingTime);
}

engine::FrameTask SoundManager::CRFadeMusic(float from, float to, float duration) {
    float t = 0.0f;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        // With from 0, to 0.2, a duration of 1 second and frames of 0.25, the steps are 0.05, 0.1,
        // 0.15 and 0.2. The cap at 1 stops a long last frame from passing the target, and the loop
        // condition keeps the divisor above zero.
        musicSource->SetVolume(from + (to - from) * std::min(t / duration, 1.0f));
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
