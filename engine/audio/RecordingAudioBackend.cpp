/*
 * Stands in for a sound device by writing each command into a ring of slots and by counting down
 * the time left of the sources' own clips. The two records are separate: the ring serves Calls and
 * CallsOf, while playing_ answers IsPlaying and holds at most one entry per source. One-shots,
 * volume and mute reach the ring only. Playing state moves on only through Update.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

RecordingAudioBackend::RecordingAudioBackend() : slots_(kRecordedCalls) {
    for (AudioCall& slot : slots_) {
        slot.sourceName.reserve(kRecordedNameLength);
        slot.clip.reserve(kRecordedNameLength);
    }
    playing_.reserve(64);
}

void RecordingAudioBackend::Apply(const AudioCommand& command) {
    AudioCall& call = slots_[next_];
    call.action = command.action;
    call.source = command.source;
    call.sourceName.assign(command.sourceName);
    if (command.clip) {
        // Assigning into the slot's string reuses the storage reserved in the constructor, which
        // clear() below keeps as well.
        call.clip.assign(command.clip->Name());
    } else {
        call.clip.clear();
    }
    call.loop = command.loop;
    call.volume = command.volume * command.scale;
    call.muted = command.muted;
    next_ = (next_ + 1) % slots_.size();
    recorded_ = std::min(recorded_ + 1, slots_.size());
    ++total_;

    // The pointer is good only until playing_ changes, so each case uses it before adding or
    // removing an entry.
    Playback* playback = FindPlayback(command.source);
    switch (command.action) {
        case AudioAction::Play: {
            Playback started{SourceKey(command.source),
                             command.clip ? command.clip->Length() : 0.0f, command.loop, false};
            if (playback) {
                *playback = started;
            } else {
                playing_.push_back(started);
            }
            break;
        }
        case AudioAction::Pause:
        case AudioAction::Resume:
            if (playback) {
                playback->paused = command.action == AudioAction::Pause;
            }
            break;
        case AudioAction::Stop:
            Forget(command.source);
            break;
        case AudioAction::PlayOneShot:
        case AudioAction::SetVolume:
        case AudioAction::SetMute:
            break;
    }
}

RecordingAudioBackend::Playback* RecordingAudioBackend::FindPlayback(ObjectId source) {
    uint64_t key = SourceKey(source);
    auto found = std::find_if(playing_.begin(), playing_.end(),
                              [key](const Playback& playback) { return playback.source == key; });
    return found == playing_.end() ? nullptr : &*found;
}

bool RecordingAudioBackend::IsPlaying(ObjectId source) const {
    uint64_t key = SourceKey(source);
    return std::any_of(playing_.begin(), playing_.end(), [key](const Playback& playback) {
        return playback.source == key && !playback.paused;
    });
}

void RecordingAudioBackend::Forget(ObjectId source) {
    // The last entry fills the gap, so removal moves nothing else but does not keep the order.
    if (Playback* playback = FindPlayback(source)) {
        *playback = playing_.back();
        playing_.pop_back();
    }
}

void RecordingAudioBackend::Update(float realDelta) {
    for (size_t index = 0; index < playing_.size();) {
        Playback& playback = playing_[index];
        // Looping and paused entries keep their time. A 1 second clip updated in steps of 0.25 is
        // dropped by the fourth update.
        if (!playback.loop && !playback.paused) {
            playback.left -= realDelta;
        }
        if (playback.left <= 0.0f && !playback.loop) {
            // The index stays put here, because the entry moved into this place has not been
            // advanced yet.
            playback = playing_.back();
            playing_.pop_back();
        } else {
            ++index;
        }
    }
}

std::vector<AudioCall> RecordingAudioBackend::Calls() const {
    std::vector<AudioCall> calls;
    calls.reserve(recorded_);
    // Adding the size first keeps the unsigned subtraction from wrapping below zero. After 3 calls
    // this gives (3 + 512 - 3) % 512 = 0; after 600, next_ is 88 and the ring is full, so the
    // oldest is slot 88.
    size_t oldest = (next_ + slots_.size() - recorded_) % slots_.size();
    for (size_t index = 0; index < recorded_; ++index) {
        calls.push_back(slots_[(oldest + index) % slots_.size()]);
    }
    return calls;
}

std::vector<AudioCall> RecordingAudioBackend::CallsOf(AudioAction action) const {
    std::vector<AudioCall> matching;
    for (const AudioCall& call : Calls()) {
        if (call.action == action) {
            matching.push_back(call);
        }
    }
    return matching;
}

// Empties the record but not playing_, so IsPlaying answers as before. The slots keep their old
// contents, which Calls no longer reaches because recorded_ is 0.
void RecordingAudioBackend::Clear() {
    recorded_ = 0;
    next_ = 0;
    total_ = 0;
}

}  // namespace engine
