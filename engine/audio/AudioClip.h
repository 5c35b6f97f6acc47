#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound read from a WAV (PCM) or OGG Vorbis file. The clip keeps the file's bytes; the sound
// device decodes them the first time the clip plays, and the headless backend needs only the
// length, which is read from the file's headers.
class AudioClip {
public:
    enum class Format { Wav, OggVorbis };

    // The clip in the game's file `name` (AssetReader::Current(), such as
    // "assets/sounds/button.wav"), named after the file without its folder and extension;
    // nullptr, with one log line naming the file, when it cannot be read or is not a WAV or
    // OGG Vorbis file.
    static std::shared_ptr<AudioClip> FromAsset(std::string_view name);
    // The same from bytes in memory (sounds made by the program itself).
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::vector<uint8_t> bytes);

    const std::string& Name() const { return name_; }
    Format GetFormat() const { return format_; }
    // Seconds of sound.
    float Length() const { return length_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    AudioClip() = default;
    bool ReadWavHeaders();
    bool ReadOggHeaders();

    std::string name_;
    std::vector<uint8_t> bytes_;
    Format format_ = Format::Wav;
    float length_ = 0.0f;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace engine
