/*
 * Plays audio commands on SDL_mixer channels. Entry i of channels_ describes mixer channel i, and
 * an entry with a clip is in use until Update sees that the mixer has finished with it. Decoded
 * chunks are cached by clip address beside a weak pointer, while channels hold strong ones, so a
 * chunk cannot be freed under a sound that still plays. Update has to run regularly, since it is
 * what releases finished channels and the chunks of clips that are gone.
 */
#include "engine/audio/DeviceAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
constexpr int kInitialChannels = 32;

}  // namespace

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // From here on a failure has to undo the steps before it by hand: the object whose destructor
    // does so is made only once the device is open.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<DeviceAudioBackend> backend(new DeviceAudioBackend());
    backend->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
    return backend;
}

DeviceAudioBackend::~DeviceAudioBackend() {
    // The order matters: channels are halted before the chunks they read are freed, and the chunks
    // are freed before the mixer that made them is closed.
    Mix_HaltChannel(-1);
    channels_.clear();
    for (auto& [clip, decoded] : decoded_) {
        Mix_FreeChunk(decoded.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioBackend::Apply(const AudioCommand& command) {
    uint64_t source = SourceKey(command.source);
    switch (command.action) {
        case AudioAction::Play:
            // Only the source's main channel is cleared, so its one-shots play on when its clip
            // starts again.
            ForEachChannelOf(source, [](int channel, Channel& state) {
                if (state.main) {
                    Mix_HaltChannel(channel);
                    state = Channel{};
                }
            });
            StartChannel(command, true);
            break;
        case AudioAction::PlayOneShot:
            StartChannel(command, false);
            break;
        case AudioAction::Pause:
            ForEachChannelOf(source, [](int channel, Channel&) { Mix_Pause(channel); });
            break;
        case AudioAction::Resume:
            ForEachChannelOf(source, [](int channel, Channel&) { Mix_Resume(channel); });
            break;
        case AudioAction::Stop:
            Forget(command.source);
            break;
        case AudioAction::SetVolume:
        case AudioAction::SetMute:
            // The command carries the source's volume alone, so it is multiplied by the scale
            // stored at the start: a one-shot begun at 0.5 drops to 0.25 when the source goes to
            // 0.5.
            ForEachChannelOf(source, [&](int channel, Channel& state) {
                SetChannelVolume(channel, command.volume * state.scale, command.muted);
            });
            break;
    }
}

bool DeviceAudioBackend::IsPlaying(ObjectId source) const {
    uint64_t key = SourceKey(source);
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        const Channel& state = channels_[channel];
        int index = static_cast<int>(channel);
        // The mixer reports a paused channel as playing, hence the separate paused test.
        if (state.clip && state.main && state.source == key && Mix_Playing(index) &&
            !Mix_Paused(index)) {
            return true;
        }
    }
    return false;
}

void DeviceAudioBackend::Forget(ObjectId source) {
    ForEachChannelOf(SourceKey(source), [](int channel, Channel& state) {
        Mix_HaltChannel(channel);
        state = Channel{};
    });
}

void DeviceAudioBackend::Update(float) {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        // A paused channel still counts as playing here, so it keeps its clip.
        if (channels_[channel].clip && !Mix_Playing(static_cast<int>(channel))) {
            channels_[channel] = Channel{};
        }
    }
    // This comes after the loop because clearing a channel may drop the last reference to a clip,
    // whose chunk can then go in the same update.
    FreeUnusedChunks();
}

int DeviceAudioBackend::BusyChannels() const {
    int busy = 0;
    for (const Channel& channel : channels_) {
        busy += channel.clip ? 1 : 0;
    }
    return busy;
}

Mix_Chunk* DeviceAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Creates an empty entry for an unknown address; its weak pointer locks to null, which differs
    // from the clip, so decoding follows.
    Decoded& decoded = decoded_[clip.get()];
    if (decoded.clip.lock() == clip) {
        return decoded.chunk;  // null when the clip could not be decoded: said once
    }
    // A new clip, or one at the address of a clip that is gone and no longer plays.
    Mix_FreeChunk(decoded.chunk);
    const std::vector<uint8_t>& bytes = clip->Bytes();
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close `file`, also on failure. A failed decode is stored as a null
    // chunk, so later plays of the same clip neither retry nor log again.
    decoded = {clip, Mix_LoadWAV_RW(file, 1)};
    if (!decoded.chunk) {
        LogError("audio: cannot decode " + clip->Name() + ": " + Mix_GetError());
    }
    return decoded.chunk;
}

int DeviceAudioBackend::StartChannel(const AudioCommand& command, bool main) {
    Mix_Chunk* chunk = command.clip ? ChunkFor(command.clip) : nullptr;
    if (!chunk) {
        return -1;
    }
    // The mixer counts repeats after the first pass: -1 repeats without end and 0 plays once.
    // One-shots ignore the source's loop setting.
    int loops = main && command.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the sound.
        int count = Mix_AllocateChannels(2 * Mix_AllocateChannels(-1));
        // channels_ must grow with the mixer, or the new channel's number would index past its
        // end. The inner call with -1 only asks for the count, so 32 channels become 64.
        channels_.resize(static_cast<std::size_t>(count));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        return -1;
    }
    channels_[static_cast<std::size_t>(channel)] = {SourceKey(command.source), command.clip,
                                                    command.scale, main};
    SetChannelVolume(channel, command.volume * command.scale, command.muted);
    return channel;
}

void DeviceAudioBackend::SetChannelVolume(int channel, float volume, bool muted) {
    // The product is clamped, not its factors: volume 0.5 with scale 2 gives full volume, and 0.5
    // with 0.5 gives 0.25, or 32 of the mixer's 128 steps.
    float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    Mix_Volume(channel, muted ? 0 : static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void DeviceAudioBackend::FreeUnusedChunks() {
    std::erase_if(decoded_, [](auto& entry) {
        if (!entry.second.clip.expired()) {
            return false;
        }
        Mix_FreeChunk(entry.second.chunk);
        return true;
    });
}

template <class Action>
void DeviceAudioBackend::ForEachChannelOf(uint64_t source, Action action) {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
        if (channels_[channel].clip && channels_[channel].source == source) {
            action(static_cast<int>(channel), channels_[channel]);
        }
    }
}

}  // namespace engine
