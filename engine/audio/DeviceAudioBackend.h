#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// The sound device, through SDL_mixer: every source's sounds play on mixer channels (more
// are allocated when all are busy). Clips are decoded on their first play and kept while the
// clip lives. Calls come from the main thread only.
class DeviceAudioBackend : public AudioBackend {
public:
    // Opens the default device; nullptr, with the reason in `error`, when none can be opened.
    static std::unique_ptr<DeviceAudioBackend> Open(std::string& error);
    ~DeviceAudioBackend() override;
    DeviceAudioBackend(const DeviceAudioBackend&) = delete;
    DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

    void Apply(const AudioCommand& command) override;
    bool IsPlaying(ObjectId source) const override;
    void Forget(ObjectId source) override;
    void Update(float realDelta) override;

    // Mixer channels in use right now.
    int BusyChannels() const;

private:
    struct Channel {
        uint64_t source = 0;
        std::shared_ptr<const AudioClip> clip;  // kept alive while the channel plays it
        float scale = 1.0f;                     // a one-shot's own volume scale
        bool main = false;                      // the source's own clip, not a one-shot
    };
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    DeviceAudioBackend() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int StartChannel(const AudioCommand& command, bool main);
    void SetChannelVolume(int channel, float volume, bool muted);
    void FreeUnusedChunks();
    template <class Action>
    void ForEachChannelOf(uint64_t source, Action action);

    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, Decoded> decoded_;
};

}  // namespace engine
