#pragma once

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/DesktopAssetReader.h"

// Sounds made by the tests themselves: a 16-bit PCM WAV tone in memory, and OGG Vorbis files
// encoded by sox.
namespace test_sounds {

inline void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// A sine tone; `extraChunk` puts an odd-sized chunk before the samples, as some editors do.
inline std::vector<uint8_t> Wav(double seconds, int rate = 22050, int channels = 1,
                                bool extraChunk = false) {
    uint32_t frames = static_cast<uint32_t>(seconds * rate);
    uint32_t dataBytes = frames * 2 * static_cast<uint32_t>(channels);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 0);  // RIFF size, filled in below
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<uint32_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<uint32_t>(channels * 2));
    PutU16(out, 16);
    if (extraChunk) {
        PutTag(out, "LIST");
        PutU32(out, 3);
        PutTag(out, "abc");  // three bytes and the pad byte that keeps chunks even
    }
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (uint32_t frame = 0; frame < frames; ++frame) {
        auto sample = static_cast<int16_t>(8000 * std::sin(frame * 440.0 * 6.2832 / rate));
        for (int channel = 0; channel < channels; ++channel) {
            PutU16(out, static_cast<uint16_t>(sample));
        }
    }
    uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) {
        out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    }
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The clip in `path`, read through a desktop reader of its folder as the game reads its own.
inline std::shared_ptr<engine::AudioClip> ReadClip(const std::filesystem::path& path) {
    const engine::DesktopAssetReader reader(path.parent_path());
    const engine::AssetReader& previous = engine::AssetReader::Current();
    engine::AssetReader::SetCurrent(&reader);
    std::shared_ptr<engine::AudioClip> clip =
        engine::AudioClip::FromAsset(path.filename().string());
    engine::AssetReader::SetCurrent(&previous);
    return clip;
}

// A file name in the temporary folder that no other test process uses at the same time.
inline std::filesystem::path TempPath(const std::string& stem) {
    return std::filesystem::temp_directory_path() /
           (stem + "-" + std::to_string(getpid()) + ".ogg");
}

// Encodes a sine tone to OGG Vorbis with sox; false when that did not work.
inline bool MakeOgg(const std::filesystem::path& path, double seconds, int rate, int channels) {
    std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) +
                          " '" + path.string() + "' synth " + std::to_string(seconds) +
                          " sine 440 2>/dev/null";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(path);
}

}  // namespace test_sounds
