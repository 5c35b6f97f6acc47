// soundgen: writes every sound effect and music loop of the game as WAV files.
//
//   soundgen OUTPUT_FOLDER
//
// Everything is synthesised here from oscillators, envelopes, filters and noise; the output is
// the same, byte for byte, on every run.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "tools/soundgen/EffectClips.h"
#include "tools/soundgen/MusicTracks.h"
#include "tools/soundgen/Sequencer.h"
#include "tools/soundgen/WavFile.h"

namespace {

constexpr int kEffectSampleRate = 44100;
// Effects peak at -1 dBFS; music sits 5 dB under them, and the game plays it at low volume.
constexpr float kEffectPeak = 0.89f;
constexpr float kMusicPeak = 0.5f;

// Each sound gets its own noise, seeded from its name, so adding or reordering sounds leaves
// the others untouched.
uint64_t SeedFor(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

bool Save(const std::filesystem::path& folder, const std::string& name,
          const soundgen::SampleBuffer& buffer) {
    const std::filesystem::path path = folder / (name + ".wav");
    if (!soundgen::WriteWavFile(path.string(), buffer)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("%-26s %6.3f s  peak %5.1f dBFS\n", (name + ".wav").c_str(), buffer.Seconds(),
                20.0 * std::log10(buffer.Peak()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    bool ok = true;
    for (const soundgen::EffectClip& clip : soundgen::EffectClips()) {
        engine::Random::Seed(SeedFor(clip.fileName));
        soundgen::SampleBuffer buffer = clip.render(kEffectSampleRate);
        buffer.Normalize(kEffectPeak);
        buffer.FadeOut(0.005);
        ok = Save(folder, clip.fileName, buffer) && ok;
    }
    for (const soundgen::Song& song : soundgen::MusicTracks()) {
        const std::string problem = soundgen::Sequencer::FindError(song);
        if (!problem.empty()) {
            std::fprintf(stderr, "soundgen: %s %s\n", song.fileName.c_str(), problem.c_str());
            ok = false;
            continue;
        }
        engine::Random::Seed(SeedFor(song.fileName));
        ok = Save(folder, song.fileName, soundgen::Sequencer::Render(song, kMusicPeak)) && ok;
    }
    return ok ? 0 : 1;
}
