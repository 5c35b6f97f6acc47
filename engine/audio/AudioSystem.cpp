/*
 * Owns the backend that sources reach through Current(), starting with a recorder and swapping in
 * the device if one opens. BeginFrame advances it by unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/DeviceAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem() {
    auto recorder = std::make_unique<RecordingAudioBackend>();
    recorder_ = recorder.get();
    backend_ = std::move(recorder);
    current = this;
}

AudioSystem::~AudioSystem() {
    // An older system destroyed after a newer one was made must leave the newer one in force.
    if (current == this) {
        current = nullptr;
    }
}

AudioSystem* AudioSystem::Current() {
    return current;
}

bool AudioSystem::StartDevice() {
    if (UsesDevice()) {
        return true;
    }
    std::string error;
    std::unique_ptr<DeviceAudioBackend> device = DeviceAudioBackend::Open(error);
    if (!device) {
        LogWarning("audio: no sound device (" + error + "); sounds are recorded, not played");
        return false;
    }
    // This assignment destroys the recorder and its calls, so recorder_ must be cleared too;
    // UsesDevice() reads that null as the sign of a device.
    backend_ = std::move(device);
    recorder_ = nullptr;
    return true;
}

void AudioSystem::BeginFrame() {
    backend_->Update(Time::UnscaledDeltaTime());
}

}  // namespace engine
