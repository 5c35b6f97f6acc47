// The committed sound assets: every clip the game plays is there, readable as the format the
// audio engine loads, of a sensible length, never clipped, and the music loops are seamless.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace Tarnwick {
namespace {

const std::filesystem::path kSoundFolder =
    std::filesystem::path(tarnwick_build::kSourceTree) / "assets" / "sounds";

struct Wav {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

uint32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// Reads a RIFF WAVE file chunk by chunk. Empty when the file is missing, truncated or has no
// "fmt " and "data" chunks.
std::optional<Wav> ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 ||
        ReadLittleEndian(bytes, 4, 4) != bytes.size() - 8) {
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t chunkSize = ReadLittleEndian(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (body + chunkSize > bytes.size()) {
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && chunkSize >= 16) {
            wav.format = static_cast<uint16_t>(ReadLittleEndian(bytes, body, 2));
            wav.channels = static_cast<uint16_t>(ReadLittleEndian(bytes, body + 2, 2));
            wav.sampleRate = ReadLittleEndian(bytes, body + 4, 4);
            wav.byteRate = ReadLittleEndian(bytes, body + 8, 4);
            wav.blockAlign = static_cast<uint16_t>(ReadLittleEndian(bytes, body + 12, 2));
            wav.bitsPerSample = static_cast<uint16_t>(ReadLittleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && haveFormat &&
                   wav.bitsPerSample == 16 && chunkSize % 2 == 0) {
            for (size_t i = 0; i < chunkSize; i += 2) {
                wav.samples.push_back(static_cast<int16_t>(ReadLittleEndian(bytes, body + i, 2)));
            }
            haveData = true;
        }
        at = body + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return wav;
}

int Peak(const Wav& wav) {
    int peak = 0;
    for (int16_t sample : wav.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

double PeakDecibels(const Wav& wav) {
    return 20.0 * std::log10(Peak(wav) / 32768.0);
}

// The root mean square of the step from one sample to the next: how far a sound normally
// moves in one sample.
double TypicalStep(const Wav& wav) {
    double sum = 0.0;
    for (size_t i = 1; i < wav.samples.size(); ++i) {
        const double step = wav.samples[i] - wav.samples[i - 1];
        sum += step * step;
    }
    return std::sqrt(sum / static_cast<double>(wav.samples.size() - 1));
}

struct Expected {
    const char* name;
    uint32_t sampleRate;
    double minSeconds;
    double maxSeconds;
};

// One clip for every sound event of the game, named after the event.
const Expected kEffects[] = {
    {"button", 44100, 0.03, 0.3},
    {"collect_coin_item", 44100, 0.1, 0.6},
    {"enable_magnet_mode", 44100, 0.2, 1.2},
    {"enable_shield_mode", 44100, 0.2, 1.2},
    {"shield_block", 44100, 0.1, 0.8},
    {"add_pencil_body", 44100, 0.05, 0.3},
    {"remove_pencil_body", 44100, 0.05, 0.4},
    {"reached_finish_line", 44100, 0.3, 1.5},
    {"player_died", 44100, 0.3, 2.0},
    {"level_completed", 44100, 0.8, 3.0},
    {"level_failed", 44100, 0.8, 3.0},
    {"rewarded", 44100, 0.3, 1.5},
    {"tick", 44100, 0.02, 0.15},
    {"unlock", 44100, 0.4, 2.0},
};

// The music loops, one per range of levels.
const Expected kMusic[] = {
    {"music_paper_boats", 22050, 8.0, 16.0},     {"music_sunny_steps", 22050, 8.0, 16.0},
    {"music_candy_hop", 22050, 8.0, 16.0},       {"music_lemon_swing", 22050, 8.0, 16.0},
    {"music_carnival_march", 22050, 8.0, 16.0},  {"music_kite_festival", 22050, 8.0, 16.0},
    {"music_pebble_pop", 22050, 8.0, 16.0},      {"music_bouncy_road", 22050, 8.0, 16.0},
    {"music_sky_dash", 22050, 8.0, 16.0},        {"music_rocket_rollers", 22050, 8.0, 16.0},
    {"music_turbo_sprinkles", 22050, 8.0, 16.0}, {"music_confetti_rush", 22050, 8.0, 16.0},
};

std::filesystem::path PathOf(const Expected& clip) {
    return kSoundFolder / (std::string(clip.name) + ".wav");
}

void ExpectPlayableMono16(const Expected& clip, const Wav& wav) {
    EXPECT_EQ(wav.format, 1) << "integer PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.sampleRate, clip.sampleRate);
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.byteRate, clip.sampleRate * 2);
    EXPECT_GE(wav.Seconds(), clip.minSeconds);
    EXPECT_LE(wav.Seconds(), clip.maxSeconds);
    // A clipped sound has samples pinned at full scale.
    EXPECT_LT(Peak(wav), 32767) << "clipped";
}

TEST(SoundAssetsTest, EveryEffectIsALoudCleanMonoClip) {
    for (const Expected& clip : kEffects) {
        SCOPED_TRACE(clip.name);
        const std::optional<Wav> wav = ReadWav(PathOf(clip));
        ASSERT_TRUE(wav.has_value()) << PathOf(clip) << " is missing or not a WAV file";
        ExpectPlayableMono16(clip, *wav);
        EXPECT_GT(PeakDecibels(*wav), -3.0) << "too quiet to be heard over the music";
        // Starting or stopping away from silence is heard as a click.
        EXPECT_LE(std::abs(wav->samples.front()), 328);
        EXPECT_LE(std::abs(wav->samples.back()), 328);
    }
}

TEST(SoundAssetsTest, EveryMusicLoopIsQuieterThanTheEffectsAndSeamless) {
    for (const Expected& clip : kMusic) {
        SCOPED_TRACE(clip.name);
        const std::optional<Wav> wav = ReadWav(PathOf(clip));
        ASSERT_TRUE(wav.has_value()) << PathOf(clip) << " is missing or not a WAV file";
        ExpectPlayableMono16(clip, *wav);
        EXPECT_LT(PeakDecibels(*wav), -4.0) << "music must sit under the effects";
        EXPECT_GT(PeakDecibels(*wav), -12.0) << "music too quiet to carry the level";
        // Played in a loop, the last sample leads into the first: that step must be no bigger
        // than the sound's ordinary steps, or the loop clicks once per turn.
        const double seam = std::abs(wav->samples.back() - wav->samples.front());
        EXPECT_LE(seam, 3.0 * TypicalStep(*wav));
    }
}

// A loop added to the folder without a line above would ship unchecked.
TEST(SoundAssetsTest, EveryMusicFileInTheFolderIsChecked) {
    for (const auto& entry : std::filesystem::directory_iterator(kSoundFolder)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("music_", 0) == 0) {
            EXPECT_TRUE(std::any_of(std::begin(kMusic), std::end(kMusic),
                                    [&](const Expected& clip) { return name == clip.name; }))
                << name;
        }
    }
}

TEST(SoundAssetsTest, SoundFolderStaysSmall) {
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSoundFolder)) {
        total += entry.file_size();
    }
    EXPECT_LT(total, 8u * 1024u * 1024u);
}

}  // namespace
}  // namespace Tarnwick
