/*
 * Builds a complete WAV image in memory, a 44-byte header followed by the converted samples, then
 * writes it to disk in one call. The byte helpers append in order, so the sequence of calls is the
 * file layout.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void PutU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xff));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
    PutU16(bytes, static_cast<uint16_t>(value & 0xffff));
    PutU16(bytes, static_cast<uint16_t>(value >> 16));
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// Scaling by 32767 keeps both ends symmetric: -1.0 gives -32767, and 0.5 gives 16383.5, which
// rounds to 16384.
int16_t ToPcm16(float sample) {
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<int16_t>(scaled);
}

}  // namespace

bool WriteWavFile(const std::string& path, const SampleBuffer& buffer) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBitsPerSample = 16;
    constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.Size() * kBlockAlign);
    const uint32_t sampleRate = static_cast<uint32_t>(buffer.SampleRate());

    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts everything after this field: 100 samples make 200 data bytes, so 236 here in a
    // 244-byte file.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // integer PCM
    PutU16(bytes, kChannels);
    PutU32(bytes, sampleRate);
    PutU32(bytes, sampleRate * kBlockAlign);
    PutU16(bytes, kBlockAlign);
    PutU16(bytes, kBitsPerSample);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float sample : buffer.Samples()) {
        PutU16(bytes, static_cast<uint16_t>(ToPcm16(sample)));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here as false, since the stream stays in its failed state.
    return static_cast<bool>(file);
}

}  // namespace soundgen
