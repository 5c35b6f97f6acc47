/*
 * Slides a spinning blade from side to side for as long as its task runs. OnSetup fits the red
 * line to the length and picks a place across the path before it starts the task. The first leg
 * runs from where the blade stands to a random end, and later legs go from end to end.
 */
#include "game/track/SawObstacleController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

using engine::Vec3;

void SawObstacleController::OnSetup() {
    redLineTrans->SetLocalScale({horizontalLength / 5.0f, 1.0f, 1.0f});
    MoveToRandomPositionAcrossPath(static_cast<float>(horizontalLength));
    StartTask(CRMoveAndRotate());
}

engine::FrameTask SawObstacleController::CRMoveAndRotate() {
    co_await engine::NextFrame();
    // A length of 5 puts the ends at -4 and 4.
    const float end = static_cast<float>(horizontalLength - 1);
    const Vec3 leftCorner{-end, 0.0f, 0.0f};
    const Vec3 rightCorner{end, 0.0f, 0.0f};
    movementSpeed_ = engine::Random::RandomRange(minSawMovementSpeed, maxSawMovementSpeed);
    bool towardsLeft = engine::Random::Value() <= 0.5f;
    Vec3 from = sawObjectTrans->LocalPosition();
    float legTime = 4.0f / movementSpeed_;
    while (true) {
        const Vec3 to = towardsLeft ? leftCorner : rightCorner;
        // Rolling towards -x turns the blade the positive way about its axle (local z).
        const float spin = towardsLeft ? sawRotatingSpeed : -sawRotatingSpeed;
        float t = 0.0f;
        do {
            const float dt = engine::Time::DeltaTime();
            t += dt;
            // The cap makes a frame that overruns the leg land exactly on the end, where the next
            // leg starts.
            sawObjectTrans->SetLocalPosition(from + (to - from) * std::min(t / legTime, 1.0f));
            sawObjectTrans->SetLocalRotation(sawObjectTrans->LocalRotation() *
                                             engine::AngleAxis(spin * dt, engine::kVec3Forward));
            co_await engine::NextFrame();
        } while (t < legTime);
        from = to;
        towardsLeft = !towardsLeft;
        // At speed 2 the first leg lasts 2 seconds and each later one 4.
        legTime = 8.0f / movementSpeed_;
    }
}

}  // namespace Tarnwick
