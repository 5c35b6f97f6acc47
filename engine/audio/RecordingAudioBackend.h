#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One recorded call of an audio source.
struct AudioCall {
    AudioAction action = AudioAction::Play;
    ObjectId source;
    std::string sourceName;
    std::string clip;  // the clip's name, for Play and PlayOneShot
    bool loop = false;
    float volume = 1.0f;  // as heard before muting: the source's volume, times a one-shot's scale
    bool muted = false;
    bool operator==(const AudioCall&) const = default;
};

// The headless backend: plays nothing and records the calls, so tests and the bot can check
// what was heard. It also keeps each source's playing state in real time from the clips'
// lengths, so IsPlaying reads as it would with a sound device.
//
// The record keeps the most recent kRecordedCalls calls: a game that runs for hours headless
// must not grow with every sound. Its slots are made once, so recording allocates nothing
// (names up to kRecordedNameLength characters).
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr size_t kRecordedCalls = 512;
    static constexpr size_t kRecordedNameLength = 48;

    RecordingAudioBackend();

    void Apply(const AudioCommand& command) override;
    bool IsPlaying(ObjectId source) const override;
    void Forget(ObjectId source) override;
    void Update(float realDelta) override;

    // The recorded calls, oldest first.
    std::vector<AudioCall> Calls() const;
    // The recorded calls with this action, in order.
    std::vector<AudioCall> CallsOf(AudioAction action) const;
    // Every call since the start or the last Clear, also those the record no longer holds.
    uint64_t TotalCalls() const { return total_; }
    void Clear();

private:
    struct Playback {
        uint64_t source = 0;  // SourceKey
        float left = 0.0f;    // seconds of the clip still to play
        bool loop = false;
        bool paused = false;
    };

    Playback* FindPlayback(ObjectId source);

    std::vector<AudioCall> slots_;  // a ring of kRecordedCalls calls
    size_t recorded_ = 0;           // slots in use
    size_t next_ = 0;               // the slot the next call goes to
    uint64_t total_ = 0;
    std::vector<Playback> playing_;  // few at a time: searched in order, erased by swapping
};

}  // namespace engine
