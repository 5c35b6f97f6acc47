#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/PlatformParams.h"

namespace Tarnwick {

class TrackBuilder;

// A straight platform of the path. Laid by the TrackBuilder, it fills itself from its plan
// with three groups of pieces taken from the pools, each around its own centre (the origin and
// 8 units either way along the path, in a random order): items, gates and, when the plan asks
// for them, obstacles. Every piece stands at the height of the platform's origin, faces the
// platform's forward axis and is not attached to the platform. Once the living player is more
// than 25 units past the platform, it asks its builder for the next piece and frees itself.
class PlatformController : public engine::Component {
public:
    static constexpr float kGroupSpacing = 8.0f;
    // Candidate points around a group centre, in platform axes (x across, y along).
    static constexpr int kItemPointCount = 15;
    static constexpr int kGatePointCount = 7;
    static constexpr int kObstaclePointCount = 5;
    static constexpr engine::Vec2 kItemPoints[kItemPointCount] = {
        {0, 0},        {2.5f, 0},      {-2.5f, 0}, {0, 1.5f},  {2.5f, 1.5f},
        {-2.5f, 1.5f}, {0, 3},         {2.5f, 3},  {-2.5f, 3}, {0, -1.5f},
        {2.5f, -1.5f}, {-2.5f, -1.5f}, {0, -3},    {2.5f, -3}, {-2.5f, -3}};
    static constexpr engine::Vec2 kGatePoints[kGatePointCount] = {
        {0, 0}, {2.5f, 0}, {-2.5f, 0}, {2.5f, 2.5f}, {-2.5f, 2.5f}, {2.5f, -2.5f}, {-2.5f, -2.5f}};
    static constexpr engine::Vec2 kObstaclePoints[kObstaclePointCount] = {
        {0, 0}, {0, 1.5f}, {0, 3}, {0, -1.5f}, {0, -3}};

    // The builder that laid the platform: asked for the next piece, for obstacle kinds and for
    // the player. Set by the builder before it activates the platform.
    void SetTrackBuilder(TrackBuilder* builder) { trackBuilder_ = builder; }

    // Fills the platform from its plan; called by the builder once the platform is placed,
    // turned and active. The first platform of a path carries nothing.
    void OnSetup(const PlatformParams& platformParams);

    // The three group builders. Points of a group are used at most once; pieces that find
    // no free point left are not placed.
    void CreateItems(const engine::Vec3& centerPos, const ItemParams& itemParams);
    void CreateBoosterAndDetractor(const engine::Vec3& centerPos,
                                   const PlatformParams& platformParams);
    void CreateObstacles(const engine::Vec3& centerPos, int obstacleAmount);

protected:
    void Update() override;

private:
    // The world point `offset` (across, along) from `centerPos` in the platform's axes.
    engine::Vec3 PointAround(const engine::Vec3& centerPos, const engine::Vec2& offset) const;
    template <class Piece>
    void Place(Piece& piece, const engine::Vec3& position) const;

    TrackBuilder* trackBuilder_ = nullptr;
};

}  // namespace Tarnwick
