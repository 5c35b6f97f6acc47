#include "engine/audio/RecordingAudioBackend.h"

#include <iterator>

#include "engine/audio/AudioClip.h"

namespace engine {

void RecordingAudioBackend::Apply(const AudioCommand& command) {
    calls_.push_back({command.action, command.source, std::string(command.sourceName),
                      command.clip ? command.clip->Name() : std::string(), command.loop,
                      command.volume * command.scale, command.muted});
    auto playback = playing_.find(SourceKey(command.source));
    switch (command.action) {
        case AudioAction::Play:
            playing_[SourceKey(command.source)] = {command.clip ? command.clip->Length() : 0.0f,
                                                   command.loop, false};
            break;
        case AudioAction::Pause:
        case AudioAction::Resume:
            if (playback != playing_.end()) {
                playback->second.paused = command.action == AudioAction::Pause;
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

bool RecordingAudioBackend::IsPlaying(ObjectId source) const {
    auto playback = playing_.find(SourceKey(source));
    return playback != playing_.end() && !playback->second.paused;
}

void RecordingAudioBackend::Forget(ObjectId source) {
    playing_.erase(SourceKey(source));
}

void RecordingAudioBackend::Update(float realDelta) {
    for (auto entry = playing_.begin(); entry != playing_.end();) {
        Playback& playback = entry->second;
        if (!playback.loop && !playback.paused) {
            playback.left -= realDelta;
        }
        entry = playback.left <= 0.0f && !playback.loop ? playing_.erase(entry) : std::next(entry);
    }
}

std::vector<AudioCall> RecordingAudioBackend::CallsOf(AudioAction action) const {
    std::vector<AudioCall> matching;
    for (const AudioCall& call : calls_) {
        if (call.action == action) {
            matching.push_back(call);
        }
    }
    return matching;
}

}  // namespace engine
