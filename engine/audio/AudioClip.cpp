/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a clip that knows its channels, sample rate and
 * length, without decoding any sound. FromAsset loads the bytes and hands them to FromMemory,
 * which picks a header reader by the leading magic bytes. The readers work on the clip's own
 * bytes_, so that is filled first. A failed load or an unreadable header is logged and gives null.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <string_view>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Little-endian whatever the machine: 44 AC in hex reads as 0xAC44, 44100. These readers check no
// bounds; callers do so first.
uint32_t ReadU16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

uint32_t ReadU32(const uint8_t* p) {
    return ReadU16(p) | (ReadU16(p + 2) << 16);
}

uint64_t ReadU64(const uint8_t* p) {
    return ReadU32(p) | (static_cast<uint64_t>(ReadU32(p + 4)) << 32);
}

bool StartsWith(const std::vector<uint8_t>& bytes, std::size_t at, std::string_view text) {
    // The size test comes first, so input too short to hold the text is simply no match.
    return bytes.size() >= at + text.size() &&
           std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

constexpr std::size_t kOggPageHeader = 27;

// "assets/sounds/button.wav" -> "button".
std::string StemOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    name = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading dot is not taken as an extension, so ".wav" keeps its name.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromAsset(std::string_view name) {
    AssetBytes asset = AssetReader::Current().Read(name);
    if (!asset.Ok()) {
        LogError("audio: " + asset.error);
        return nullptr;
    }
    return FromMemory(StemOf(name), std::move(asset.bytes));
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::vector<uint8_t> bytes) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    bool read = false;
    if (StartsWith(clip->bytes_, 0, "RIFF") && StartsWith(clip->bytes_, 8, "WAVE")) {
        clip->format_ = Format::Wav;
        read = clip->ReadWavHeaders();
    } else if (StartsWith(clip->bytes_, 0, "OggS")) {
        clip->format_ = Format::OggVorbis;
        read = clip->ReadOggHeaders();
    }
    if (!read) {
        LogError("audio: " + clip->name_ + " is not a PCM WAV or OGG Vorbis sound");
        return nullptr;
    }
    return clip;
}

// RIFF chunks after the 12-byte file header: "fmt " gives the format, "data" the samples.
bool AudioClip::ReadWavHeaders() {
    uint32_t bytesPerSecond = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes_.size()) {
        uint32_t size = ReadU32(&bytes_[at + 4]);
        const uint8_t* body = &bytes_[at + 8];
        std::size_t left = bytes_.size() - at - 8;
        if (StartsWith(bytes_, at, "fmt ") && size >= 16 && left >= 16) {
            channels_ = static_cast<int>(ReadU16(body + 2));
            sampleRate_ = static_cast<int>(ReadU32(body + 4));
            bytesPerSecond = ReadU32(body + 8);
        } else if (StartsWith(bytes_, at, "data")) {
            // Data ahead of a usable "fmt " chunk is refused, which also rules out dividing by
            // zero below.
            if (bytesPerSecond == 0 || channels_ == 0) {
                return false;
            }
            // A declared size beyond the end of the file is cut to the bytes present. 88200 bytes
            // at 176400 a second give 0.5 s.
            std::size_t samples = size < left ? size : left;
            length_ = static_cast<float>(static_cast<double>(samples) / bytesPerSecond);
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return false;
}

// The first page carries the Vorbis identification header (channels, rate); the granule
// position of the last page is the number of samples.
bool AudioClip::ReadOggHeaders() {
    if (bytes_.size() < kOggPageHeader) {
        return false;
    }
    std::size_t segments = bytes_[26];
    // The segment table, one byte per segment, lies between header and packet; with one segment
    // the packet starts at 28.
    std::size_t packet = kOggPageHeader + segments;
    if (!StartsWith(bytes_, packet, "\x01vorbis") || bytes_.size() < packet + 16) {
        return false;
    }
    channels_ = bytes_[packet + 11];
    sampleRate_ = static_cast<int>(ReadU32(&bytes_[packet + 12]));
    if (channels_ == 0 || sampleRate_ == 0) {
        return false;
    }
    // Searches backwards from the last place a whole page header fits, down to and including 0. A
    // position of 132300 at 44100 Hz gives 3 s.
    for (std::size_t at = bytes_.size() - kOggPageHeader + 1; at-- > 0;) {
        if (StartsWith(bytes_, at, "OggS")) {
            uint64_t samples = ReadU64(&bytes_[at + 6]);
            length_ = static_cast<float>(static_cast<double>(samples) / sampleRate_);
            return true;
        }
    }
    return false;
}

}  // namespace engine
