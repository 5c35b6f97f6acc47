/*
 * Fills a straight platform with pooled pieces and retires it once the player has left it behind.
 * OnSetup gives each group its own centre, and the group builders then pick free points around
 * that centre, fetch a piece, place it and set it up. Update watches the runner through the track
 * builder and, on passing, has the next piece laid before it deactivates its own object. The
 * builder must be set before a plan with obstacles is handed to OnSetup, since it chooses their
 * kinds.
 */
#include "game/level/PlatformController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/level/DistinctChoice.h"
#include "game/level/PassedTest.h"
#include "game/level/TrackBuilder.h"
#include "game/level/TrackRunner.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/track/ObstacleController.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

using engine::Random;
using engine::Vec3;

// The offset's y runs along the path, not upwards: {2.5, -1.5} lies 2.5 units to the right of the
// centre and 1.5 units back.
engine::Vec3 PlatformController::PointAround(const Vec3& centerPos,
                                             const engine::Vec2& offset) const {
    return centerPos + transform().Right() * offset.x + transform().Forward() * offset.y;
}

template <class Piece>
void PlatformController::Place(Piece& piece, const Vec3& position) const {
    // The piece is moved and turned before it is activated, so a reused one does not become active
    // at its former spot.
    engine::Transform& placement = piece.transform();
    placement.SetPosition(position);
    placement.SetForward(transform().Forward());
    piece.gameObject().SetActive(true);
}

void PlatformController::OnSetup(const PlatformParams& platformParams) {
    if (platformParams.IsEmptyPlatform()) {
        return;
    }
    const Vec3 origin = transform().Position();
    const Vec3 along = transform().Forward() * kGroupSpacing;
    // Points reach at most 3 units along the path from their centre, so groups 8 units apart
    // cannot overlap: one ends at 3 and the next begins no earlier than 5.
    const Vec3 centres[3] = {origin, origin + along, origin - along};
    DistinctChoice<3> centre;
    // A record without item parameters falls back to a default ItemParams. Each call to
    // centre.Next() yields a centre not used yet, so the three groups never share one.
    CreateItems(centres[centre.Next()], platformParams.ItemParams().value_or(ItemParams()));
    CreateBoosterAndDetractor(centres[centre.Next()], platformParams);
    if (platformParams.ObstacleAmount() > 0) {
        CreateObstacles(centres[centre.Next()], platformParams.ObstacleAmount());
    }
}

void PlatformController::CreateItems(const Vec3& centerPos, const ItemParams& itemParams) {
    PoolManager& pools = *PoolManager::Instance();
    DistinctChoice<kItemPointCount> point;
    auto placeItem = [&](ItemType type) {
        ItemController& item = pools.GetItemController(type);
        Place(item, PointAround(centerPos, kItemPoints[point.Next()]));
        item.OnSetup();
    };
    // Magnet and shield are rolled independently, so a platform can carry both, one or neither.
    // They come first and take at most 2 of the 15 points, which is why they need no check for a
    // free one.
    if (Random::Value() <= itemParams.MagnetItemFrequency()) {
        placeItem(ItemType::MAGNET);
    }
    if (Random::Value() <= itemParams.ShieldItemFrequency()) {
        placeItem(ItemType::SHIELD);
    }
    // Coins go before pencils and share the same points. After a magnet, a shield and 10 coins
    // only 3 points are left, so at most 3 pencils are placed.
    for (int i = 0; i < itemParams.CoinItemAmount() && !point.Exhausted(); ++i) {
        placeItem(ItemType::COIN);
    }
    for (int i = 0; i < itemParams.PencilItemAmount() && !point.Exhausted(); ++i) {
        placeItem(ItemType::PENCIL);
    }
}

void PlatformController::CreateBoosterAndDetractor(const Vec3& centerPos,
                                                   const PlatformParams& platformParams) {
    PoolManager& pools = *PoolManager::Instance();
    DistinctChoice<kGatePointCount> point;
    // Boosters and detractors share the 7 gate points, boosters first: with 5 boosters, only 2
    // detractors can still be placed.
    for (int i = 0; i < platformParams.BoosterAmount() && !point.Exhausted(); ++i) {
        BoosterController& booster = pools.GetBoosterController();
        Place(booster, PointAround(centerPos, kGatePoints[point.Next()]));
        booster.OnSetup(Random::RandomRange(platformParams.MinBoostUpAmount(),
                                            platformParams.MaxBoostUpAmount()));
    }
    for (int i = 0; i < platformParams.DetractorAmount() && !point.Exhausted(); ++i) {
        DetractorController& detractor = pools.GetDetractorController();
        Place(detractor, PointAround(centerPos, kGatePoints[point.Next()]));
        detractor.OnSetup(Random::RandomRange(platformParams.MinDetractAmount(),
                                              platformParams.MaxDetractAmount()));
    }
}

void PlatformController::CreateObstacles(const Vec3& centerPos, int obstacleAmount) {
    PoolManager& pools = *PoolManager::Instance();
    DistinctChoice<kObstaclePointCount> point;
    for (int i = 0; i < obstacleAmount && !point.Exhausted(); ++i) {
        const Vec3 position = PointAround(centerPos, kObstaclePoints[point.Next()]);
        // The kind is drawn anew for each obstacle, so one platform can mix kinds.
        const ObstacleType type = trackBuilder_->GetObstacleConfiguration().ObstacleType();
        ObstacleController& obstacle = pools.GetObstacleController(type);
        Place(obstacle, position);
        obstacle.OnSetup();
    }
}

void PlatformController::Update() {
    const TrackRunner* runner = trackBuilder_ ? trackBuilder_->Runner() : nullptr;
    // Without a builder, a runner or a living player the platform stays where it is and the track
    // stops growing.
    if (!runner || !runner->IsRunnerLiving()) {
        return;
    }
    if (IsPassed(transform().Position(), transform().Forward(), runner->RunnerPosition(),
                 kPlatformPassedDistance)) {
        // The next piece first, so the platform being left is not the one handed out.
        trackBuilder_->CreateNextPlatform();
        gameObject().SetActive(false);
    }
}

}  // namespace Tarnwick
