/*
 * Builds WAV bytes in memory and an OGG file through sox, reads them as clips and checks the
 * format, length, rate and channel count that come back. The WAV cases share one parameterised
 * body. Bad bytes and a missing file must give no clip and one log line each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct WavCase {
    const char* name;
    double seconds;
    int rate;
    int channels;
    // Adds a 3-byte chunk and its pad byte ahead of the samples, so the reader has to step over 4
    // bytes, not 3, to find them.
    bool extraChunk;
};

class WavClipTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavClipTest, ReadsLengthRateAndChannels) {
    const WavCase& c = GetParam();
    auto clip = AudioClip::FromMemory(
        "tone", test_sounds::Wav(c.seconds, c.rate, c.channels, c.extraChunk));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetFormat(), AudioClip::Format::Wav);
    EXPECT_NEAR(clip->Length(), c.seconds, 0.001);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    EXPECT_EQ(clip->Channels(), c.channels);
}

INSTANTIATE_TEST_SUITE_P(Files, WavClipTest,
                         ::testing::Values(WavCase{"MonoHalfSecond", 0.5, 22050, 1, false},
                                           WavCase{"StereoQuarter", 0.25, 44100, 2, false},
                                           WavCase{"ExtraChunkFirst", 0.1, 22050, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipTest, ReadsAnOggVorbisFile) {
    std::filesystem::path path = test_sounds::TempPath("tarnwick-clip-test");
    ASSERT_TRUE(test_sounds::MakeOgg(path, 0.75, 22050, 2)) << "sox could not make the test sound";
    auto clip = test_sounds::ReadClip(path);
    // Removed before the ASSERT below, which returns early on failure and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), path.stem().string());
    EXPECT_EQ(clip->GetFormat(), AudioClip::Format::OggVorbis);
    EXPECT_NEAR(clip->Length(), 0.75, 0.01);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
}

TEST(AudioClipTest, WhatIsNotASoundIsRefusedWithOneLine) {
    LogCapture log;
    std::vector<uint8_t> wav = test_sounds::Wav(0.1);
    // The format body fills bytes 20 to 35 of the WAV, so the 30-byte cut keeps only 10 of its 16
    // bytes.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<uint8_t>(wav.begin(), wav.begin() + 30),  // cut inside the format
        {'O', 'g', 'g', 'S', 0, 2, 0, 0},
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(AudioClip::FromMemory("bad" + std::to_string(i), bad[i])) << i;
    }
    EXPECT_FALSE(AudioClip::FromAsset("assets/sounds/no_such_boom.wav"));
    const std::vector<std::string> lines = log.Texts();
    // Four bad inputs and one missing file make five lines; the ASSERT also keeps back() off an
    // empty list.
    ASSERT_EQ(lines.size(), bad.size() + 1);
    EXPECT_EQ(lines.back().rfind("audio: assets/sounds/no_such_boom.wav: cannot be read", 0), 0u)
        << lines.back();
}

}  // namespace
