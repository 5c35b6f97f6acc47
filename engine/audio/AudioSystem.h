#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class RecordingAudioBackend;

// The engine's sound: the backend that audio sources play through, advanced at the start of
// each frame. It starts with the headless backend, which records every call (tests, the bot,
// headless runs); the window backend switches to the sound device with StartDevice() before
// anything plays:
//
//     AudioSystem audio;
//     engine.AddSystem(audio);
//     audio.StartDevice();   // falls back to recording when there is no device
//
// The newest audio system is the current one (AudioSystem::Current()) until it is destroyed.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system in force, or nullptr: without one, sources play nothing.
    static AudioSystem* Current();

    // Opens the sound device and plays through it from now on. When no device can be opened
    // (a machine without sound, as in CI) it logs one line, keeps the recorder and returns
    // false.
    bool StartDevice();
    bool UsesDevice() const { return recorder_ == nullptr; }

    AudioBackend& Backend() { return *backend_; }
    // The recorder when sounds are recorded, nullptr when the device plays them.
    RecordingAudioBackend* Recorder() { return recorder_; }

    void BeginFrame() override;
    // The sounds play on through every update step of a split frame.
    void BeginExtraStep() override { BeginFrame(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recorder_ = nullptr;
};

}  // namespace engine
