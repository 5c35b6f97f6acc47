#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/LevelConfiguration.h"
#include "game/level/PlatformParams.h"

namespace engine {
class GameObject;
}

namespace Tarnwick {

class PoolManager;
class TrackRunner;

// The path builder of a level: lays the planned straight platforms one call at a time, a
// corner wherever a straight run ends, and once the plan is used up the finish platform with
// the rival beyond it. The in-game manager owns one; its CreateNextPlatform() and
// GetObstacleConfiguration() are this builder's. Every platform and corner it lays is told
// the builder, so a passed platform asks it for the next piece.
//
//     builder.Begin(scene, *config, PathPlanner::PlanPlatforms(*config), playerPosition,
//                   pools.PlatformSize());
//     for (int i = 0; i < initialPlatformAmount; ++i) builder.CreateNextPlatform();
//
// Layout: straight platforms have their origin at their centre, on the centre line of the
// path; a corner's origin sits on the front edge of the platform before it, and the platform
// after a corner lies half a platform beyond the corner's exit point. The finish's origin is
// on the last platform's front edge and the rival stands 23 units beyond it. A corner is a
// square as wide as the platforms, entered in the middle of one side and left in the middle of
// the next.
class TrackBuilder {
public:
    // The scene objects the builder works with; all live as long as the level's scene.
    struct Scene {
        PoolManager* pools = nullptr;
        engine::GameObject* finishPlatform = nullptr;  // inactive until the finish is placed
        engine::GameObject* rival = nullptr;           // inactive until the finish is placed
        TrackRunner* runner = nullptr;                 // the player pencil
        // Called right after the rival is placed and activated, with its body length drawn
        // from the configuration (the rival's OnSetup).
        std::function<void(int enemyLength)> setUpRival;
    };

    static constexpr float kRivalDistance = 23.0f;

    // Starts a level: the cursor at `startPosition` facing +z, the plan's first platform next,
    // the first corner a left one.
    void Begin(const Scene& scene, const LevelConfiguration& config,
               std::vector<PlatformParams> plan, const engine::Vec3& startPosition,
               const engine::Vec3& platformSize);

    // Makes, before the first frame, what the pools may have to hand out while `livePlatforms`
    // straight platforms of the plan are out at once, and the effects those pieces may set off
    // (see PoolDemand).
    void PreparePools(int livePlatforms) const;

    // Lays the next piece: a straight platform (and the corner after it when the next planned
    // platform starts a new run), or once the plan is used up the finish and the rival; after
    // that it does nothing.
    void CreateNextPlatform();

    // A weighted random choice of the configuration's obstacle kinds (ChooseObstacle).
    const ObstacleConfiguration& GetObstacleConfiguration() const;

    // Draws r in [0, total of the weights] and walks the list, returning the first kind whose
    // weight r is below (r minus the weights before it); a draw that passes every kind (r equal
    // to the total) returns the first one. The list must not be empty.
    static const ObstacleConfiguration& ChooseObstacle(
        const std::vector<ObstacleConfiguration>& kinds);
    // The walk of ChooseObstacle for a given draw r.
    static const ObstacleConfiguration& ObstacleForDraw(
        const std::vector<ObstacleConfiguration>& kinds, float r);

    TrackRunner* Runner() const { return scene_.runner; }
    const LevelConfiguration* Configuration() const { return config_; }
    const std::vector<PlatformParams>& ListPlatformParams() const { return listPlatformParams_; }
    const engine::Vec3& PlatformSize() const { return platformSize_; }
    const engine::Vec3& NextPlatformPos() const { return nextPlatformPos_; }
    const engine::Vec3& NextPlatformForwardDir() const { return nextPlatformForwardDir_; }
    int PlatformParamsIndex() const { return platformParamsIndex_; }
    // The length of the path's centre line from the start to the finish platform, known from
    // the plan at Begin: each straight platform adds its length, each corner its width, and the
    // finish starts at the far edge of the last platform.
    float FinishDistance() const { return finishDistance_; }
    int CornerPlatformTurn() const { return cornerPlatformTurn_; }

private:
    void PlaceFinish();
    void LayStraightPlatform();
    void LayCorner(const engine::Vec3& platformPosition, const engine::Vec3& platformForward);

    Scene scene_;
    const LevelConfiguration* config_ = nullptr;
    std::vector<PlatformParams> listPlatformParams_;
    engine::Vec3 platformSize_{0.0f};
    engine::Vec3 nextPlatformPos_{0.0f};
    engine::Vec3 nextPlatformForwardDir_{0.0f};
    int platformParamsIndex_ = 0;
    int cornerPlatformTurn_ = 1;
    float finishDistance_ = 0.0f;
};

}  // namespace Tarnwick
