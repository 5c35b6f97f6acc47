// Sound and music: the stored switches, the effects on their source, and the four music
// fades, each stepping linearly from the frame it starts and acting one frame after its end.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

class SoundManagerTest : public ServicesFixture {
protected:
    // The source pointers are dereferenced without a check, so StartServices() has to run before
    // either accessor is used.
    SoundManager& Sound() { return *Services().SoundManager(); }
    engine::AudioSource& Music() { return *Sound().musicSource; }

    // Music volume after each of `frames` frames of 0.1 s.
    std::vector<float> VolumesOver(int frames) {
        std::vector<float> volumes;
        for (int i = 0; i < frames; ++i) {
            // Steps one frame at a time, because a single Step(frames, ...) would leave only the
            // last volume to read.
            harness_.Step(1, 0.1);
            volumes.push_back(Music().Volume());
        }
        return volumes;
    }
};

// The size check comes first because the loop indexes `expected` by the length of `actual`. A
// failed ASSERT here leaves only this helper, not the test that called it.
void ExpectVolumes(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "frame " << i;
    }
}

TEST_F(SoundManagerTest, FirstRunCreatesBothSwitchesOnAndMutesNothing) {
    StartServices();
    // The fallback of -1 tells a missing key from a stored one, so reading 1 proves that starting
    // the services wrote the switch.
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SOUND, -1), 1);
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_MUSIC, -1), 1);
    EXPECT_FALSE(Sound().soundSource->Mute());
    EXPECT_FALSE(Music().Mute());
}

TEST_F(SoundManagerTest, StoredSwitchesMuteTheirSourcesAtStart) {
    // The switches go into the store before StartServices(), because the mute state under test is
    // the one set at start.
    store_.SetInt(PlayerPrefsKeys::PPK_SOUND, 0);
    store_.SetInt(PlayerPrefsKeys::PPK_MUSIC, 2);  // anything but 0 is on
    StartServices();
    EXPECT_TRUE(Sound().IsSoundOff());
    EXPECT_TRUE(Sound().soundSource->Mute());
    EXPECT_FALSE(Sound().IsMusicOff());
    EXPECT_FALSE(Music().Mute());
    // Since 2 counts as on, toggling goes to off and stores a plain 0. The sound switch goes the
    // other way, from 0 to 1, and each toggle changes the mute of its source at once.
    Sound().ToggleMusic();
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_MUSIC), 0);
    EXPECT_TRUE(Music().Mute());
    Sound().ToggleSound();
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SOUND), 1);
    EXPECT_FALSE(Sound().soundSource->Mute());
}

TEST_F(SoundManagerTest, EveryEffectHasItsRealClipAndPlaysAsAnOverlappingOneShot) {
    StartServices();
    Recorder().Clear();
    const SoundManager& s = Sound();
    // The order here must match the list of names expected below, because the one-shots are
    // compared in the order they were played.
    const SoundManager::Clip* clips[] = {
        &s.Button(),      &s.CollectCoinItem(), &s.EnableMagnetMode(), &s.EnableShieldMode(),
        &s.ShieldBlock(), &s.AddPencilBody(),   &s.RemovePencilBody(), &s.ReachedFinishLine(),
        &s.PlayerDied(),  &s.LevelCompleted(),  &s.LevelFailed(),      &s.Rewarded(),
        &s.Tick(),        &s.Unlock()};
    for (const SoundManager::Clip* clip : clips) {
        // Stops at a missing clip, since the next lines dereference it.
        ASSERT_NE(*clip, nullptr);
        EXPECT_GT((*clip)->Length(), 0.0f) << (*clip)->Name();
        Sound().PlaySound(*clip);
    }
    EXPECT_EQ(OneShots(),
              (std::vector<std::string>{
                  "button", "collect_coin_item", "enable_magnet_mode", "enable_shield_mode",
                  "shield_block", "add_pencil_body", "remove_pencil_body", "reached_finish_line",
                  "player_died", "level_completed", "level_failed", "rewarded", "tick", "unlock"}));
}

// The four fades run on one source, each starting from the state the one before it left, so their
// order matters. With frames of 0.1 s a fade of 0.2 s takes two steps of 0.1 in volume, and its
// closing action comes on the third.
TEST_F(SoundManagerTest, FadesStepLinearlyAndActOneFrameAfterReachingTheirTarget) {
    StartServices();
    const SoundManager::Clip& music = Sound().Rewarded();
    // Started between frames, a fade's first step takes the last frame's delta.
    harness_.Step(1, 0.1);

    // The full volume is 0.2, so a fade of 0.4 s rises by 0.05 a frame: 0.05 inside the call, then
    // 0.1, 0.15 and 0.2. The fourth frame stays at 0.2, which shows that the fade does not
    // overshoot.
    Sound().PlayMusic(music, 0.4f);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().Loop());
    EXPECT_NEAR(Music().Volume(), 0.2f * 0.1f / 0.4f, 1e-6f) << "first step in the same frame";
    ExpectVolumes(VolumesOver(4), {0.1f, 0.15f, 0.2f, 0.2f});

    // The call itself takes the first step, 0.2 to 0.1, and the next frame reaches 0. Only the
    // frame after that pauses the source and puts the volume back to 0.2.
    Sound().PauseMusic(0.2f);
    EXPECT_NEAR(Music().Volume(), 0.1f, 1e-6f);
    harness_.Step(1, 0.1);
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-6f);
    EXPECT_FALSE(Music().IsPaused()) << "paused one frame after reaching 0";
    harness_.Step(1, 0.1);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_NEAR(Music().Volume(), 0.2f, 1e-6f) << "keeps its volume for a later fade-out";

    // The fade-in starts from 0 and not from the 0.2 kept by the pause, so its first step gives
    // 0.1. The source is playing again before the first frame passes.
    Sound().ResumeMusic(0.2f);
    EXPECT_FALSE(Music().IsPaused());
    EXPECT_NEAR(Music().Volume(), 0.1f, 1e-6f);
    ExpectVolumes(VolumesOver(2), {0.2f, 0.2f});

    // Follows the same timing as the pause: 0.1 in the call, 0 after one frame, stopped after two.
    // Unlike the pause, the stop leaves the volume at 0.
    Sound().StopMusic(0.2f);
    harness_.Step(1, 0.1);
    EXPECT_TRUE(Music().IsPlaying());
    harness_.Step(1, 0.1);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_NEAR(Music().Volume(), 0.0f, 1e-6f);
}

TEST_F(SoundManagerTest, FadesOfNoDurationActAtOnce) {
    StartServices();
    Sound().PlayMusic(Sound().Rewarded(), 0.0f);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Volume(), 0.0f) << "a fade-in of 0 ends at once, at volume 0";

    // The fade-in before this left the volume at 0, so it is set to 0.15 to make visible that an
    // immediate pause keeps the volume it finds.
    Music().SetVolume(0.15f);
    Sound().PauseMusic(0.0f);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_EQ(Music().Volume(), 0.15f);

    // As with PlayMusic, a resume of no duration ends at volume 0, although the pause had kept
    // 0.15.
    Sound().ResumeMusic(0.0f);
    EXPECT_FALSE(Music().IsPaused());
    EXPECT_EQ(Music().Volume(), 0.0f);

    Sound().StopMusic(0.0f);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedOffStartsNothingAndSwitchedOnIsHeardWhereItIs) {
    store_.SetInt(PlayerPrefsKeys::PPK_MUSIC, 0);
    StartServices();
    // Drops what was recorded while starting, so the empty list of Play calls below speaks for
    // PlayMusic alone.
    Recorder().Clear();
    Sound().PlayMusic(Sound().Rewarded(), 0.5f);
    EXPECT_EQ(Music().Clip(), nullptr);
    EXPECT_TRUE(Recorder().CallsOf(engine::AudioAction::Play).empty());
    Sound().ToggleMusic();
    EXPECT_FALSE(Music().Mute());
    EXPECT_FALSE(Music().IsPlaying()) << "no music until the next PlayMusic";

    Sound().PlayMusic(Sound().Rewarded(), 0.2f);
    // Three frames of 0.1 s outlast the fade of 0.2 s, so the volume rests at 0.2 before the
    // switch is toggled. Toggling off and on changes only the mute, and the volume is still 0.2 at
    // the end.
    harness_.Step(3, 0.1);
    Sound().ToggleMusic();
    EXPECT_TRUE(Music().Mute());
    EXPECT_TRUE(Music().IsPlaying()) << "muted music plays on";
    Sound().ToggleMusic();
    EXPECT_NEAR(Music().Volume(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace Tarnwick
