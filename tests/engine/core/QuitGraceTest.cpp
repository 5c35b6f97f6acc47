// A quit waits for work that must finish before the program ends, frames still running, for at
// most Engine::kQuitGraceSeconds of real time.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

// Has work to finish for a number of frames (each frame's end counts one off); -1: for ever.
class FinishingSystem : public EngineSystem {
public:
    int framesLeft = 0;
    int framesRun = 0;
    void EndFrame() override {
        ++framesRun;
        if (framesLeft > 0) {
            --framesLeft;
        }
    }
    bool FinishingBeforeQuit() const override { return framesLeft != 0; }
};

struct GraceCase {
    const char* name;
    int workFrames;       // frames the system still needs when the quit is asked for
    double frameTime;     // real seconds each frame takes
    int framesUntilQuit;  // frames run after the quit until QuitRequested() holds
};

TEST(QuitGraceTest, AQuitWaitsForUnfinishedWorkForAtMostTheGrace) {
    const GraceCase cases[] = {
        {"nothing to finish: at once", 0, 1.0 / 60.0, 0},
        {"work done in 10 frames", 10, 1.0 / 60.0, 10},
        {"work never done, 1/60 s frames", -1, 1.0 / 60.0, 60},
        {"work never done, 0.1 s frames", -1, 0.1, 10},
        {"work never done, 1/3 s frames", -1, 1.0 / 3.0, 3},
        {"work done on the grace's last frame", 60, 1.0 / 60.0, 60},
    };
    for (const GraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        FinishingSystem system;
        harness.GetEngine().AddSystem(system);
        harness.Step(3, c.frameTime);
        system.framesLeft = c.workFrames;
        system.framesRun = 0;
        EXPECT_FALSE(harness.GetEngine().Quitting());
        harness.GetEngine().Quit();
        EXPECT_TRUE(harness.GetEngine().Quitting());
        while (!harness.GetEngine().QuitRequested() && system.framesRun < 1000) {
            harness.Step(1, c.frameTime);
        }
        EXPECT_EQ(system.framesRun, c.framesUntilQuit);
        // A second quit does not start the grace again.
        harness.GetEngine().Quit();
        EXPECT_TRUE(harness.GetEngine().QuitRequested());
    }
}

}  // namespace
