/*
 * Lays the path piece by piece at a cursor, the position and direction of the next straight
 * platform. Begin must run first, as it stores the scene, configuration and plan that the other
 * steps read and resets the cursor. Each CreateNextPlatform call then uses up one plan record,
 * moves the cursor on and adds a corner where the plan asks for one. When the records run out, the
 * next call places the finish and the rival instead. Platforms call back here as the player passes
 * them, which keeps the track growing.
 */
#include "game/level/TrackBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/PlatformController.h"
#include "game/track/EffectManager.h"
#include "game/track/PoolDemand.h"
#include "game/track/PoolManager.h"

namespace Tarnwick {

using engine::Vec3;

void TrackBuilder::Begin(const Scene& scene, const LevelConfiguration& config,
                         std::vector<PlatformParams> plan, const Vec3& startPosition,
                         const Vec3& platformSize) {
    scene_ = scene;
    // Only the address is kept, so the configuration must outlive the builder's use of it.
    config_ = &config;
    listPlatformParams_ = std::move(plan);
    platformSize_ = platformSize;
    nextPlatformPos_ = startPosition;
    nextPlatformForwardDir_ = engine::kVec3Forward;
    platformParamsIndex_ = 0;
    // LayCorner flips the sign before using it, so starting at 1 makes the first corner a left
    // one.
    cornerPlatformTurn_ = 1;
    // The start is the first platform's centre; the plan's first record never has a corner
    // before it.
    const auto count = static_cast<float>(listPlatformParams_.size());
    // The min keeps the starting iterator valid for an empty plan, where skipping one record would
    // run past the end.
    const auto corners = static_cast<float>(std::count_if(
        listPlatformParams_.begin() + std::min<std::size_t>(1, listPlatformParams_.size()),
        listPlatformParams_.end(),
        [](const PlatformParams& params) { return params.IsLastPlatformOfPath(); }));
    // The half platform is taken off because the run starts at the first platform's centre. Ten
    // platforms 30 long and 5 wide with two corners give 9.5 * 30 + 2 * 5 = 295.
    finishDistance_ =
        count > 0.0f ? (count - 0.5f) * platformSize.z + corners * platformSize.x : 0.0f;
}

void TrackBuilder::PreparePools(int livePlatforms) const {
    PoolDemand::Prepare(*scene_.pools, listPlatformParams_, config_->ListObstacleConfiguration(),
                        livePlatforms);
    if (EffectManager* effects = EffectManager::Instance()) {
        PoolDemand::PrepareEffects(*effects, *scene_.pools);
    }
}

void TrackBuilder::CreateNextPlatform() {
    const int count = static_cast<int>(listPlatformParams_.size());
    // Several platforms may still be standing when the plan runs out, and each calls here once
    // passed. The active finish turns those later calls into no-ops, so the rival is not set up
    // twice.
    if (platformParamsIndex_ == count && !scene_.finishPlatform->ActiveSelf()) {
        PlaceFinish();
    } else if (platformParamsIndex_ < count) {
        LayStraightPlatform();
    }
}

void TrackBuilder::PlaceFinish() {
    const float half = platformSize_.z * 0.5f;
    engine::Transform& finish = scene_.finishPlatform->transform();
    // The cursor is the centre of a platform that will not be laid, so half a length back is the
    // far edge of the last one. With length 30 and the last centre at 270, the cursor is at 300
    // and the finish at 285.
    finish.SetPosition(nextPlatformPos_ - nextPlatformForwardDir_ * half);
    finish.SetForward(nextPlatformForwardDir_);
    scene_.finishPlatform->SetActive(true);

    scene_.rival->SetActive(true);
    engine::Transform& rival = scene_.rival->transform();
    rival.SetPosition(finish.Position() + nextPlatformForwardDir_ * kRivalDistance);
    rival.SetForward(nextPlatformForwardDir_);
    const int length =
        engine::Random::RandomRange(config_->MinEnemyLength(), config_->MaxEnemyLength());
    if (scene_.setUpRival) {
        scene_.setUpRival(length);
    }
}

void TrackBuilder::LayStraightPlatform() {
    PlatformController& platform = scene_.pools->GetPlatformController();
    engine::Transform& placement = platform.transform();
    placement.SetPosition(nextPlatformPos_);
    placement.SetForward(nextPlatformForwardDir_);
    // The platform needs its builder, position and direction before OnSetup, which derives the
    // places of its pieces from them and asks the builder for obstacle kinds.
    platform.SetTrackBuilder(this);
    platform.gameObject().SetActive(true);
    platform.OnSetup(listPlatformParams_[platformParamsIndex_]);

    const Vec3 position = placement.Position();
    const Vec3 forward = placement.Forward();
    // Moves from centre to centre, a full platform length straight on; LayCorner overwrites this
    // when a turn follows.
    nextPlatformPos_ = nextPlatformPos_ + forward * platformSize_.z;
    nextPlatformForwardDir_ = forward;
    ++platformParamsIndex_;

    // The flag looked at is the next planned platform's: the corner comes right before it.
    const int count = static_cast<int>(listPlatformParams_.size());
    if (platformParamsIndex_ < count &&
        listPlatformParams_[platformParamsIndex_].IsLastPlatformOfPath()) {
        LayCorner(position, forward);
    }
}

void TrackBuilder::LayCorner(const Vec3& platformPosition, const Vec3& platformForward) {
    const float half = platformSize_.z * 0.5f;
    // Flipping the sign at every corner makes the turns alternate: left, right, left.
    cornerPlatformTurn_ = -cornerPlatformTurn_;
    const CornerType type =
        cornerPlatformTurn_ > -1 ? CornerType::RIGHT_CORNER : CornerType::LEFT_CORNER;
    CornerPlatformController& corner = scene_.pools->GetCornerPlatformController(type);
    engine::Transform& placement = corner.transform();
    // The corner is placed at the far edge of the platform just laid, half a length beyond its
    // centre.
    placement.SetPosition(platformPosition + platformForward * half);
    placement.SetForward(platformForward);
    corner.SetTrackBuilder(this);
    corner.gameObject().SetActive(true);
    nextPlatformPos_ = corner.NextPlatformPosition(half);
    nextPlatformForwardDir_ = corner.GetForwardDirection();
}

// The result refers into the configuration's own list and is valid only as long as that list is.
const ObstacleConfiguration& TrackBuilder::GetObstacleConfiguration() const {
    return ChooseObstacle(config_->ListObstacleConfiguration());
}

const ObstacleConfiguration& TrackBuilder::ChooseObstacle(
    const std::vector<ObstacleConfiguration>& kinds) {
    // Drawing up to the sum of the weights lets them have any scale: 2 and 1 give the same odds as
    // 4 and 2.
    float total = 0.0f;
    for (const ObstacleConfiguration& kind : kinds) {
        total += kind.Frequency();
    }
    return ObstacleForDraw(kinds, engine::Random::RandomRange(0.0f, total));
}

// Walks the weights as adjoining stretches, taking each one it passes off r. With weights 2, 1 and
// 1, a draw of 2.5 passes the first, leaves 0.5 and picks the second. The list must not be empty.
const ObstacleConfiguration& TrackBuilder::ObstacleForDraw(
    const std::vector<ObstacleConfiguration>& kinds, float r) {
    for (const ObstacleConfiguration& kind : kinds) {
        if (r < kind.Frequency()) {
            return kind;
        }
        r -= kind.Frequency();
    }
    // Reached when r is not below the sum of the weights, for instance a draw equal to the total;
    // the first kind then stands in.
    return kinds.front();
}

}  // namespace Tarnwick
