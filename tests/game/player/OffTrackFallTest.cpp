// The safety net under the path: a pencil that runs on with no ground under it falls and dies
// like any other death, the revive offer included, and a revive brings it back where it last
// had ground under it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/PlatformController.h"
#include "game/player/PlayerController.h"
#include "game/track/PoolManager.h"
#include "tests/game/ui/IngameScreensFixture.h"

namespace Tarnwick {
namespace {

// The screens' fixture with the physics world the pencil finds its ground in.
class OffTrackFallTest : public IngameScreensFixture {
protected:
    OffTrackFallTest() { harness_.GetEngine().AddSystem(physics_); }
    // The scenes go while the world their colliders are in still exists.
    ~OffTrackFallTest() override {
        harness_.GetEngine().Scenes().UnloadAll();
        harness_.GetEngine().RemoveSystem(physics_);
    }

    PlayerController& Player() { return *PlayerController::Instance(); }

    // Level 1 with its pencil running and a rewarded video ready.
    void StartRunning() {
        LoadLevel(1);
        Player().SetEnabled(true);
        SettleVideos(true);
        StepSeconds(IngameManager::kPlayingDelay + PlayerController::kSpeedUpTime + 0.1);
        ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
        ASSERT_GT(Player().MovementSpeed(), 0.0f);
    }

    // Takes away every piece of the path that starts beyond the platform under the pencil:
    // the path ends at that platform's far edge, which the returned z is.
    float CutThePathAhead() {
        cut_.clear();
        const float pencilZ = Player().transform().Position().z;
        const float half = PoolManager::Instance()->PlatformSize().z * 0.5f;
        float edge = pencilZ;
        for (const auto& platform : PoolManager::Instance()->ListPlatformController()) {
            if (!platform || !platform->gameObject().ActiveSelf()) {
                continue;
            }
            const float z = platform->transform().Position().z;
            if (z - half > pencilZ) {
                cut_.push_back(&platform->gameObject());
                platform->gameObject().SetActive(false);
            } else if (z + half > edge) {
                edge = z + half;
            }
        }
        for (const auto& corner : PoolManager::Instance()->ListCornerPlatformController()) {
            if (corner && corner->gameObject().ActiveSelf()) {
                cut_.push_back(&corner->gameObject());
                corner->gameObject().SetActive(false);
            }
        }
        return edge;
    }

    void MendThePath() {
        for (engine::GameObject* piece : cut_) {
            piece->SetActive(true);
        }
    }

private:
    engine::PhysicsWorld physics_;
    std::vector<engine::GameObject*> cut_;
};

TEST_F(OffTrackFallTest, APencilPastTheEndOfThePathFallsDiesAndIsOfferedARevive) {
    StartRunning();
    const int segments = Player().BodySegmentCount();
    ASSERT_GT(segments, 0);
    const float edge = CutThePathAhead();
    ASSERT_GT(edge, Player().transform().Position().z);

    double waited = 0.0;
    while (Player().GetPlayerState() == PlayerState::Player_Living && waited < 5.0) {
        Step();
        waited += kFrameTime;
    }
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Died);
    const float fellAt = Player().transform().Position().z;
    // It fell once it had run the fall distance past the edge, within one frame's run.
    const float frameRun = Player().MovementSpeed() * static_cast<float>(kFrameTime);
    EXPECT_GE(fellAt, edge + PlayerController::kOffTrackFallDistance - frameRun);
    EXPECT_LE(fellAt, edge + PlayerController::kOffTrackFallDistance + 2.0f * frameRun);
    EXPECT_EQ(Player().BodySegmentCount(), 0) << "the body goes with the fall";
    EXPECT_EQ(Player().CurrentAddedBody(), 0);

    // As for any death: 1 s later the level offers the revive, and the revive screen comes.
    StepSeconds(PlayerController::kDiedReportTime - 0.1);
    EXPECT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);
    StepSeconds(0.2);
    ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
    StepUntilShown(ReviveView());

    // Revived, it stands where it last had ground under it and grows its five segments.
    MendThePath();
    Manager().SetContinueGame();
    StepSeconds(IngameManager::kContinueDelay + 2.0 * kFrameTime);
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    const float backAt = Player().transform().Position().z;
    EXPECT_LE(backAt, edge + PlayerController::kGroundProbeRadius);
    EXPECT_GT(backAt, edge - 2.0f * frameRun);
    StepSeconds(PlayerController::kReviveStillTime + 1.0);
    EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    EXPECT_EQ(Player().BodySegmentCount(), Player().initialBodyAmount);
}

}  // namespace
}  // namespace Tarnwick
