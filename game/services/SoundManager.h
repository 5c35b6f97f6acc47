#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

namespace engine {
class AudioSource;
}

namespace Tarnwick {

// The game's sound effects and its looping level music, with the two stored switches
// ("TARNWICK_SOUND", "TARNWICK_MUSIC": 0 = off, anything else = on).
//
// Effects play as one-shots on `soundSource` and may overlap. Music plays in a loop on
// `musicSource` and never louder than kMaxMusicVolume; the four music calls fade linearly over
// the given seconds of game time (0 acts at once). Fades do not cancel each other: two running
// on the music blend in the same frames and the later writer of a frame wins. Switching a
// source off mutes it without stopping it, so music switched back on is heard where it is.
class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr float kMaxMusicVolume = 0.2f;

    // Set per object by the template.
    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    Clip button;
    Clip collectCoinItem;
    Clip enableMagnetMode;
    Clip enableShieldMode;
    Clip shieldBlock;
    Clip addPencilBody;
    Clip removePencilBody;
    Clip reachedFinishLine;
    Clip playerDied;
    Clip levelCompleted;
    Clip levelFailed;
    Clip rewarded;
    Clip tick;
    Clip unlock;

    const Clip& Button() const { return button; }
    const Clip& CollectCoinItem() const { return collectCoinItem; }
    const Clip& EnableMagnetMode() const { return enableMagnetMode; }
    const Clip& EnableShieldMode() const { return enableShieldMode; }
    // A hit the shield took: the pencil loses nothing.
    const Clip& ShieldBlock() const { return shieldBlock; }
    const Clip& AddPencilBody() const { return addPencilBody; }
    const Clip& RemovePencilBody() const { return removePencilBody; }
    const Clip& ReachedFinishLine() const { return reachedFinishLine; }
    const Clip& PlayerDied() const { return playerDied; }
    const Clip& LevelCompleted() const { return levelCompleted; }
    const Clip& LevelFailed() const { return levelFailed; }
    const Clip& Rewarded() const { return rewarded; }
    const Clip& Tick() const { return tick; }
    const Clip& Unlock() const { return unlock; }

    // The stored switches, read from the store on every call.
    bool IsSoundOff() const;
    bool IsMusicOff() const;

    void PlaySound(const Clip& clip);
    // Plays one of the live services' clips, as in PlayServicesSound(&SoundManager::Button);
    // nothing when the scene has no services (a scene built for a test may have none).
    static void PlayServicesSound(const Clip& (SoundManager::*clip)() const);
    // With music switched off, does nothing at all. Otherwise plays `clip` in a loop from its
    // start, fading in from 0 over `increaseVolumeTime` seconds.
    void PlayMusic(const Clip& clip, float increaseVolumeTime);
    // Fades out, then stops.
    void StopMusic(float decreaseVolumeTime);
    // Fades out, then pauses, keeping the volume it had for a later fade-out.
    void PauseMusic(float decreaseVolumeTime);
    // Continues paused music from where it stopped, fading in from 0.
    void ResumeMusic(float increaseVolumeTime);

    void ToggleSound();
    void ToggleMusic();

protected:
    void Start() override;

private:
    engine::FrameTask CRIncreaseVolume(float increasingTime);
    engine::FrameTask CRDecreaseVolume(float decreasingTime);
    engine::FrameTask CRPauseMusic(float decreasingTime);
    engine::FrameTask CRResumeMusic(float increasingTime);
    // Steps the music volume from `from` to `to` over `duration`, one step a frame starting
    // now, and returns one frame after the step that reached `to`.
    engine::FrameTask CRFadeMusic(float from, float to, float duration);
};

}  // namespace Tarnwick
