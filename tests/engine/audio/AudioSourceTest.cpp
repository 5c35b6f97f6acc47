/*
 * Checks what audio sources ask of their backend and what they report about themselves, with a
 * recording backend in place of a sound device. The fixture adds the audio system to the harness's
 * engine and makes two clips and two sources. Tests then compare the recorded calls, or step the
 * harness past a clip's end and ask the source whether it still plays. The last test adds no audio
 * system at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup when it prints a mismatch, so it has to sit
// in the namespace of AudioCall.
void PrintTo(const AudioCall& call, std::ostream* out) {
    *out << "{action " << static_cast<int>(call.action) << " " << call.sourceName << " clip '"
         << call.clip << "' loop " << call.loop << " volume " << call.volume << " muted "
         << call.muted << "}";
}

}  // namespace engine

using namespace engine;

namespace {

// Two sources as the game has them, one for effects and one for music, over the recorder.
class AudioSourceTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so both sources already exist when the system
    // joins the engine.
    AudioSourceTest() { harness.GetEngine().AddSystem(audio); }

    // Builds an expected record; tests pass an empty clip name for calls other than Play and
    // PlayOneShot, because only those two record one.
    AudioCall Call(AudioAction action, AudioSource& source, const char* clip, bool loop,
                   float volume, bool muted) {
        return {action, source.Id(), source.gameObject().Name(), clip, loop, volume, muted};
    }
    std::vector<AudioCall> Calls() { return audio.Recorder()->Calls(); }

    // Members are built in this order, so the harness is up before CreateGameObject makes the
    // sources below.
    Harness harness;
    AudioSystem audio;
    std::shared_ptr<AudioClip> coin = AudioClip::FromMemory("coin", test_sounds::Wav(0.2));
    std::shared_ptr<AudioClip> song = AudioClip::FromMemory("song", test_sounds::Wav(0.5));
    AudioSource& effects = CreateGameObject("Effects").AddComponent<AudioSource>();
    AudioSource& music = CreateGameObject("Music").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, TheRecorderSeesOneShotsLoopsAndTheirControls) {
    effects.PlayOneShot(coin);
    effects.PlayOneShot(coin, 0.5f);
    music.SetClip(song);
    music.SetLoop(true);
    music.SetVolume(0.2f);
    music.Play();
    music.Pause();
    music.Resume();
    effects.SetMute(true);
    effects.PlayOneShot(coin);
    music.Stop();
    // SetClip and SetLoop leave no record of their own, but each record carries the source's state
    // at that moment: music's loop flag and 0.2 volume show up again in Pause, Resume and Stop. A
    // muted one-shot is still recorded, with its muted flag set.
    std::vector<AudioCall> expected = {
        Call(AudioAction::PlayOneShot, effects, "coin", false, 1.0f, false),
        Call(AudioAction::PlayOneShot, effects, "coin", false, 0.5f, false),
        Call(AudioAction::SetVolume, music, "", true, 0.2f, false),
        Call(AudioAction::Play, music, "song", true, 0.2f, false),
        Call(AudioAction::Pause, music, "", true, 0.2f, false),
        Call(AudioAction::Resume, music, "", true, 0.2f, false),
        Call(AudioAction::SetMute, effects, "", false, 1.0f, true),
        Call(AudioAction::PlayOneShot, effects, "coin", false, 1.0f, true),
        Call(AudioAction::Stop, music, "", true, 0.2f, false),
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(audio.Recorder()->CallsOf(AudioAction::PlayOneShot).size(), 3u);
}

TEST_F(AudioSourceTest, TheRecordKeepsTheLatestCallsAndCountsThemAll) {
    const size_t extra = 7;
    for (size_t index = 0; index < RecordingAudioBackend::kRecordedCalls + extra; ++index) {
        // Even shots are at full volume and odd ones at half, so the volume of the oldest kept
        // call shows whether the right number was dropped.
        effects.PlayOneShot(coin, index % 2 ? 0.5f : 1.0f);
    }
    music.SetClip(song);
    music.Play();
    std::vector<AudioCall> calls = Calls();
    ASSERT_EQ(calls.size(), RecordingAudioBackend::kRecordedCalls);
    EXPECT_EQ(calls.back(), Call(AudioAction::Play, music, "song", false, 1.0f, false));
    const size_t oldestKept = extra + 1;  // the Play pushed out one more one-shot
    // Seven extra shots and the Play push out indices 0 to 7, so the front is shot 8, an even one
    // with volume 1.0.
    EXPECT_EQ(calls.front().volume, oldestKept % 2 ? 0.5f : 1.0f);
    // The total also counts the eight calls that the record has dropped.
    EXPECT_EQ(audio.Recorder()->TotalCalls(), RecordingAudioBackend::kRecordedCalls + extra + 1);
    EXPECT_TRUE(music.IsPlaying());
    audio.Recorder()->Clear();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(audio.Recorder()->TotalCalls(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsKeptBetweenZeroAndOne) {
    music.SetVolume(1.5f);
    EXPECT_EQ(music.Volume(), 1.0f);
    music.SetVolume(-0.5f);
    EXPECT_EQ(music.Volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayingFollowsTheClipInRealTime) {
    music.SetClip(song);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    // The song lasts 0.5 s: at 0.4 s it still plays, and the next 0.2 s carry it past its end.
    harness.StepSeconds(0.4);
    EXPECT_TRUE(music.IsPlaying());
    harness.StepSeconds(0.2);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPauseHoldsIt) {
    music.SetClip(song);
    music.SetLoop(true);
    music.Play();
    // Four lengths of the 0.5 s song, so only the loop flag can keep it playing.
    harness.StepSeconds(2.0);
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    // A paused source does not count as playing; IsPaused tells it apart from a stopped one.
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    music.Resume();
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    music.Resume();  // nothing was paused: no call
    EXPECT_EQ(Calls().back().action, AudioAction::Stop);
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCountAndMutingKeepsPlaying) {
    music.SetClip(song);
    music.Play();
    harness.StepSeconds(0.3);
    music.Pause();
    // Only 0.3 s has been played when the pause begins. The 1.0 s must not count: the next check
    // comes at 0.4 s of the 0.5 s song, and the last one at 0.6 s.
    harness.StepSeconds(1.0);
    music.Resume();
    music.SetMute(true);
    harness.StepSeconds(0.1);
    EXPECT_TRUE(music.IsPlaying());
    harness.StepSeconds(0.2);
    EXPECT_FALSE(music.IsPlaying());
}

// IsPlaying answers for the clip started by Play, so a source that is still sounding a one-shot
// reports false.
TEST_F(AudioSourceTest, OneShotsDoNotCountAsPlayingTheSourcesClip) {
    effects.PlayOneShot(coin);
    EXPECT_FALSE(effects.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSounds) {
    music.SetClip(song);
    // A looping clip has no end of its own, so the deactivation must be what stops it.
    music.SetLoop(true);
    music.Play();
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    music.Play();
    effects.PlayOneShot(nullptr);
    EXPECT_TRUE(Calls().empty());
}

// With no AudioSystem in the engine, Play and PlayOneShot must simply return, IsPlaying must stay
// false, and the next frame must still run.
TEST(AudioWithoutSystemTest, SourcesStaySilentAndSafe) {
    Harness harness;
    auto& source = CreateGameObject("Lonely").AddComponent<AudioSource>();
    source.SetClip(AudioClip::FromMemory("tone", test_sounds::Wav(0.1)));
    source.Play();
    source.PlayOneShot(source.Clip());
    EXPECT_FALSE(source.IsPlaying());
    harness.Step();
}

}  // namespace
