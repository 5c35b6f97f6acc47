#pragma once

// A component that writes each lifecycle step it receives into a shared log, for tests that
// pin the order of steps.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace enginetest {

using StepLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    StepLog* log = nullptr;
    std::string tag = "r";
    bool recordFrames = false;  // also record Update and LateUpdate with their frame number
    bool recordFixed = false;   // and FixedUpdate
    int awakeSawValue = -1;
    int value = 0;

    void Write(const std::string& step) {
        if (log) {
            log->push_back(tag + "." + step);
        }
    }
    void WriteFrame(const std::string& step) {
        if (recordFrames) {
            Write(step + "@" + std::to_string(engine::Time::FrameCount()));
        }
    }

protected:
    void Awake() override {
        awakeSawValue = value;
        Write("Awake");
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override {
        if (recordFixed) {
            WriteFrame("FixedUpdate");
        }
    }
    void Update() override { WriteFrame("Update"); }
    void LateUpdate() override { WriteFrame("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
};

// A template of one object carrying a Recorder.
inline engine::Template RecorderTemplate(StepLog& log, const std::string& tag, bool active = true) {
    return {tag, [&log, tag, active](engine::GameObject& root) {
                auto& recorder = root.AddComponent<Recorder>();
                recorder.log = &log;
                recorder.tag = tag;
                recorder.value = 7;
                root.SetActive(active);
            }};
}

}  // namespace enginetest
