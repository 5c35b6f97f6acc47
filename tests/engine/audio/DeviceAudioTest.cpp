/*
 * Plays clips through the device backend in real time and checks which sources and mixer channels
 * stay busy, then checks the fallback to recording when no device opens. The fixture picks the
 * driver, adds the audio system and starts the device. Tests assert that the start worked before
 * they use the device, and run frames with sleeps between them so that the mixer has time to play.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Runs the real SDL_mixer path on SDL's "dummy" driver, which plays in real time without a
// sound card (CI has none).
class ScopedAudioDriver {
public:
    // The variable must be set before StartDevice, since SDL reads it when audio is opened.
    explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

class DeviceAudioTest : public ::testing::Test {
protected:
    DeviceAudioTest() {
        harness.GetEngine().AddSystem(audio);
        // ASSERT macros cannot be used in a constructor, so the result is stored for each test to
        // assert first.
        started = audio.StartDevice();
    }
    // The cast is unchecked and holds only after StartDevice has succeeded; otherwise the backend
    // is the recorder.
    DeviceAudioBackend& Device() { return static_cast<DeviceAudioBackend&>(audio.Backend()); }
    // Runs frames in real time.
    void RunFor(std::chrono::milliseconds duration) {
        auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Each step advances the engine by the 5 ms just slept. A sleep may overrun, so engine
            // time can fall behind the wall clock.
            harness.Step(1, 0.005);
        }
    }

    // Declared first, so the variable is set before the device opens and is unset only after the
    // audio system is gone.
    ScopedAudioDriver driver{"dummy"};
    Harness harness;
    AudioSystem audio;
    bool started = false;
    std::shared_ptr<AudioClip> blip = AudioClip::FromMemory("blip", test_sounds::Wav(0.05));
    std::shared_ptr<AudioClip> tone =
        AudioClip::FromMemory("tone", test_sounds::Wav(0.3, 44100, 2));
    AudioSource& source = CreateGameObject("Speaker").AddComponent<AudioSource>();
};

TEST_F(DeviceAudioTest, PlaysClipsOnTheMixer) {
    ASSERT_TRUE(started);
    EXPECT_TRUE(audio.UsesDevice());
    EXPECT_EQ(audio.Recorder(), nullptr);
    source.SetClip(tone);
    source.Play();
    // SDL_mixer cannot pause in the very first millisecond after the device opens.
    RunFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    // Longer than the whole 0.3 s tone: had the pause not held it, it would have ended here and
    // Resume could not bring it back.
    RunFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(source.IsPlaying());
    // Held, not ended: it plays on after the pause.
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    // Some 280 ms of the tone remain, so 700 ms leaves room for a slow machine.
    RunFor(std::chrono::milliseconds(700));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Device().BusyChannels(), 0);
}

TEST_F(DeviceAudioTest, OneShotsOverlapBeyondTheFirstChannels) {
    ASSERT_TRUE(started);
    // SDL_mixer opens with 8 channels by default, so 40 overlapping shots need more to be
    // allocated. They are counted at once, while the 0.3 s tones still sound.
    for (int shot = 0; shot < 40; ++shot) {
        source.PlayOneShot(tone, 0.1f);
    }
    EXPECT_EQ(Device().BusyChannels(), 40);
    source.SetVolume(0.5f);
    source.SetMute(true);
    // Stop must end the one-shots too, not just a clip started by Play.
    source.Stop();
    harness.Step();
    EXPECT_EQ(Device().BusyChannels(), 0);
}

TEST_F(DeviceAudioTest, ALoopKeepsPlayingAndStopEndsIt) {
    ASSERT_TRUE(started);
    source.SetClip(blip);
    source.SetLoop(true);
    source.Play();
    // Four lengths of the 0.05 s blip, so it must have started over to be still playing.
    RunFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(DeviceAudioTest, DecodesOggVorbis) {
    ASSERT_TRUE(started);
    std::filesystem::path path = test_sounds::TempPath("tarnwick-device-test");
    ASSERT_TRUE(test_sounds::MakeOgg(path, 0.2, 44100, 1));
    auto clip = test_sounds::ReadClip(path);
    // Playback starts after the file is gone, so the clip must not need it any more.
    std::filesystem::remove(path);
    ASSERT_TRUE(clip);
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(DeviceAudioTest, AClipDroppedWhilePlayingIsKeptUntilItEnds) {
    ASSERT_TRUE(started);
    // The test keeps no reference to this clip, so the playing side must hold it until its channel
    // ends.
    source.PlayOneShot(AudioClip::FromMemory("brief", test_sounds::Wav(0.05)));
    EXPECT_EQ(Device().BusyChannels(), 1);
    RunFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Device().BusyChannels(), 0);
}

TEST(AudioFallbackTest, WithoutADeviceItLogsOnceAndKeepsRecording) {
    // SDL knows no driver by this name, so opening the device fails.
    ScopedAudioDriver driver("no-such-driver");
    LogCapture log;
    Harness harness;
    AudioSystem audio;
    harness.GetEngine().AddSystem(audio);
    EXPECT_FALSE(audio.StartDevice());
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("recorded"), std::string::npos) << lines[0];
    // The recorder must still be in place after the failed start, and the one-shot below must
    // reach it.
    ASSERT_NE(audio.Recorder(), nullptr);
    auto& source = CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.PlayOneShot(AudioClip::FromMemory("blip", test_sounds::Wav(0.05)));
    EXPECT_EQ(audio.Recorder()->Calls().size(), 1u);
}

}  // namespace
