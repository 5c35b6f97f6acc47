// The comfort switches in a level, read from the stored settings: reduced motion keeps the
// camera still at a death, and vibration pulses the device's haptics on an obstacle hit, a
// death and the finish (the desktop haptics record the pulses).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/Haptics.h"
#include "game/player/EnemyController.h"
#include "game/services/ComfortManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {
namespace {

class ComfortInLevelTest : public IngameFixture {
protected:
    ComfortInLevelTest() {
        engine::Haptics::SetCurrent(nullptr);
        Haptics().Clear();
    }
    ~ComfortInLevelTest() override { Haptics().Clear(); }

    static engine::DesktopHaptics& Haptics() { return engine::DesktopHaptics::Instance(); }

    // A registry holding only the comfort switches, as the live services would; it survives
    // the next level's scene load as theirs does.
    void StartLevelWithComfort(const nlohmann::json& entry = QuietEntry()) {
        StartLevel(entry);
        if (ServicesManager::Instance() != nullptr) {
            return;
        }
        engine::GameObject& root = engine::CreateGameObject("Services");
        auto& services = root.AddComponent<ServicesManager>();
        services.comfortManager = &engine::CreateGameObject("ComfortManager", &root.transform())
                                       .AddComponent<ComfortManager>();
    }

    // The pulses' kinds, told apart by their lengths.
    static std::vector<float> PulseSeconds() {
        std::vector<float> seconds;
        for (const engine::HapticPulseCall& pulse : Haptics().Pulses()) {
            seconds.push_back(pulse.seconds);
        }
        return seconds;
    }
    static float SecondsOf(HapticPulse pulse) { return ComfortManager::ShapeOf(pulse).seconds; }

    void TouchObstacleOnce() {
        engine::GameObject& obstacle = AddObstacle(PlayerPosition() + engine::Vec3(0, 1, 0));
        harness_.Step(1, kFrameTime);
        obstacle.transform().SetPosition({0, -50, 0});
        harness_.StepSeconds(0.2, kFrameTime);
    }
};

TEST_F(ComfortInLevelTest, ReducedMotionKeepsTheCameraStillAtADeath) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        bool shakes;
    };
    const Case cases[] = {{"never set", -1, true}, {"full motion", 0, true}, {"reduced", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.DeleteKey(PlayerPrefsKeys::PPK_REDUCED_MOTION);
        if (c.stored >= 0) {
            store_.SetInt(PlayerPrefsKeys::PPK_REDUCED_MOTION, c.stored);
        }
        StartLevelWithComfort();
        StartRunning();
        Player().HandleCollectDetractor(5);
        StepUntil([&] { return Player().GetPlayerState() == PlayerState::Player_Died; });
        const engine::Vec3 held = Rig().cameraTrans->LocalPosition();
        bool moved = false;
        for (double t = 0.0; t < 0.6; t += kFrameTime) {
            harness_.Step(1, kFrameTime);
            moved = moved || Rig().cameraTrans->LocalPosition() != held;
        }
        EXPECT_EQ(moved, c.shakes);
        EXPECT_EQ(Rig().cameraTrans->LocalPosition(), held) << "the shake, if any, is over";
    }
}

TEST_F(ComfortInLevelTest, VibrationPulsesOnAHitADeathAndTheFinish) {
    for (const bool vibration : {true, false}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        store_.DeleteKey(PlayerPrefsKeys::PPK_VIBRATION);
        if (!vibration) {
            store_.SetInt(PlayerPrefsKeys::PPK_VIBRATION, 0);
        }
        // A hit, then the finish of a short level.
        Haptics().Clear();
        nlohmann::json entry = QuietEntry();
        entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = 4;
        entry["minEnemyLength"] = 3;
        entry["maxEnemyLength"] = 4;
        StartLevelWithComfort(entry);
        StartRunning();
        GrowTo(8);
        TouchObstacleOnce();
        EXPECT_EQ(Player().BodySegmentCount(), 7);
        StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
        const std::vector<float> hitAndFinish = {SecondsOf(HapticPulse::Hit),
                                                 SecondsOf(HapticPulse::Finish)};
        EXPECT_EQ(PulseSeconds(), vibration ? hitAndFinish : std::vector<float>{});

        // A death: the last segment lost to a detractor pulses once, for the death alone.
        Haptics().Clear();
        StartLevelWithComfort();
        StartRunning();
        Player().HandleCollectDetractor(5);
        StepUntil([&] { return Player().GetPlayerState() == PlayerState::Player_Died; });
        harness_.StepSeconds(0.5, kFrameTime);
        EXPECT_EQ(PulseSeconds(), vibration ? std::vector<float>{SecondsOf(HapticPulse::Died)}
                                            : std::vector<float>{});
    }
}

}  // namespace
}  // namespace Tarnwick
