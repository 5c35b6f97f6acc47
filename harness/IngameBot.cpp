#include "harness/IngameBot.h"

#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/level/IngameManager.h"
#include "game/player/PlayerController.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/track/PoolManager.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/ViewManager.h"
#include "harness/BotFinger.h"

namespace Tarnwick {

namespace {

// What a lane is worth per piece it meets. The body decides the finish, so what lengthens the
// pencil counts most; obstacles and detractors shorten it.
constexpr float kPencilValue = 4.0f;
constexpr float kShieldValue = 3.0f;
constexpr float kMagnetValue = 2.0f;
constexpr float kCoinValue = 1.0f;
constexpr float kBoosterValuePerSegment = 4.0f;
constexpr float kDetractorValuePerSegment = -6.0f;
constexpr float kObstacleValue = -40.0f;
// Playing for the power-ups, a magnet or shield outweighs everything but an obstacle.
constexpr float kPowerUpValue = 30.0f;
// Near obstacle slices matter most: they are where the pencil is about to be.
constexpr float kSliceWeights[IngameBot::kSliceCount] = {1.0f, 0.8f, 0.5f, 0.3f, 0.2f};
// The touch sphere of a gate.
constexpr float kGateRadius = 1.0f;
// Kept between a lane and what it must not touch, and given up on what it wants to touch.
constexpr float kSafetyMargin = 0.25f;
constexpr float kReachMargin = 0.1f;
// Small costs that keep the finger still when lanes tie, and the pencil near the middle.
constexpr float kMoveCost = 0.03f;
constexpr float kOffCentreCost = 0.01f;
// Where the finger goes down, as fractions of the screen, and the band it stays in.
constexpr float kHoldX = 0.5f;
constexpr float kHoldY = 0.3f;
constexpr float kBandMin = 0.1f;
constexpr float kBandMax = 0.9f;
// Sideways distances below this are not worth a move.
constexpr float kLaneTolerance = 0.02f;
constexpr float kProbeHeight = 1.5f;

float Nearness(float distance) {
    return 1.0f / (1.0f + distance / 8.0f);
}

// Half the width of `object`'s model across the path (its mesh's world bounds), or 0.
float HalfWidthAcross(const engine::GameObject& object, const engine::Vec3& side) {
    const auto* renderer = object.GetComponentInChildren<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return 0.0f;
    }
    const engine::Vec3 extents = renderer->WorldBounds().Extents();
    return std::abs(side.x) * extents.x + std::abs(side.z) * extents.z;
}

}  // namespace

void IngameBot::LateUpdate() {
    // A finger moves between frames: the bot acts once a frame, after its last update step.
    if (!engine::Time::IsLastUpdateStep()) {
        return;
    }
    if (Resume()) {
        return;
    }
    PlayerController* player = PlayerController::Instance();
    IngameManager* manager = IngameManager::Instance();
    if (player == nullptr || manager == nullptr || PoolManager::Instance() == nullptr ||
        player->GetPlayerState() != PlayerState::Player_Living ||
        manager->IngameState() != IngameState::Ingame_Playing) {
        // Only a finger this bot put down is lifted: the menu screens swipe with the same one.
        if (steering_) {
            finger->Lift();
            steering_ = false;
        }
        return;
    }
    // During a corner turn the game reads no drag, and a finger moving now would be read as
    // one big drag after it: hold still.
    if (player->IsDisableTouch()) {
        return;
    }
    const Frame frame = FrameOf(*player);
    // The lanes span the steering strip: the straight's width less the pencil's own.
    const float centre = player->CurrentOffset();
    const float halfStrip = 0.5f * manager->PlatformSize().x - frame.pencilHalfWidth;
    for (int i = 0; i < kLaneCount; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(kLaneCount - 1);
        lanes_[i] = centre - halfStrip + 2.0f * halfStrip * share;
        scores_[i] = -kMoveCost * std::abs(lanes_[i] - frame.lane) -
                     kOffCentreCost * std::abs(lanes_[i] - centre);
    }
    ScoreItems(frame, *player);
    ScoreGates(frame);
    ScoreObstacles(frame, *player);
    SteerTowards(BestLane(), frame, *player);
}

bool IngameBot::Resume() {
    ViewManager* views = ViewManager::Instance();
    IngameViewController* hud = views != nullptr ? views->IngameViewController() : nullptr;
    if (hud == nullptr || !hud->IsPaused()) {
        resumeWait_ = 0;
        return false;
    }
    if (steering_) {
        finger->Lift();
        steering_ = false;
    }
    // A tap takes two frames (press, release); a few more let the button act before the next.
    constexpr int kFramesPerTap = 6;
    if (resumeWait_ > 0) {
        --resumeWait_;
        return true;
    }
    if (engine::Transform* resume = hud->pausePanelTrans->transform().Find("Yes Button")) {
        if (auto* rect = resume->gameObject().GetComponent<engine::RectTransform>()) {
            finger->Tap(*rect);
            resumeWait_ = kFramesPerTap;
        }
    }
    return true;
}

IngameBot::Frame IngameBot::FrameOf(const PlayerController& player) {
    Frame frame;
    frame.position = player.transform().Position();
    frame.forward = player.CurrentForwardDir();
    frame.side = frame.forward == engine::kVec3Forward ? engine::kVec3Right : engine::kVec3Forward;
    frame.lane = engine::Dot(frame.position, frame.side);
    frame.pencilHalfWidth = player.PencilBodyXSize();
    return frame;
}

bool IngameBot::Ahead(const Frame& frame, const engine::Vec3& position, const engine::Vec3& forward,
                      float& distance) {
    if (engine::Dot(forward, frame.forward) < 0.9f) {
        return false;
    }
    distance = engine::Dot(position - frame.position, frame.forward);
    return distance >= -0.5f && distance <= kLookAhead;
}

void IngameBot::AddToLanes(float lane, float reach, float value, float distance) {
    const float weighted = value * Nearness(std::max(distance, 0.0f));
    for (int i = 0; i < kLaneCount; ++i) {
        if (std::abs(lanes_[i] - lane) < reach) {
            scores_[i] += weighted;
        }
    }
}

float IngameBot::ItemValue(ItemType type, const PlayerController& player) const {
    const bool magnetOn = player.IsActiveMagnetMode();
    const bool shieldOn = player.IsActiveShieldMode();
    switch (type) {
        case ItemType::COIN:
            return aim == Aim::Crash || magnetOn ? 0.0f : kCoinValue;
        case ItemType::MAGNET:
            if (magnetOn || aim == Aim::Crash) {
                return 0.0f;
            }
            return aim == Aim::PowerUps ? kPowerUpValue : kMagnetValue;
        case ItemType::SHIELD:
            if (aim == Aim::Crash) {
                return -kShieldValue;  // a shield would make the obstacles harmless
            }
            if (shieldOn) {
                return 0.0f;
            }
            return aim == Aim::PowerUps ? kPowerUpValue : kShieldValue;
        case ItemType::PENCIL:
            return aim == Aim::Crash ? -kPencilValue : kPencilValue;
    }
    return 0.0f;
}

void IngameBot::ScoreItems(const Frame& frame, const PlayerController& player) {
    for (const auto& pooled : PoolManager::Instance()->ListItemController()) {
        const ItemController* item = pooled.Get();
        if (item == nullptr || !item->gameObject().ActiveInHierarchy()) {
            continue;
        }
        const engine::Transform& placed = item->transform();
        float distance = 0.0f;
        if (!Ahead(frame, placed.Position(), placed.Forward(), distance)) {
            continue;
        }
        const float value = ItemValue(item->ItemType(), player);
        const float reach =
            HalfWidthAcross(item->gameObject(), frame.side) + frame.pencilHalfWidth - kReachMargin;
        AddToLanes(engine::Dot(placed.Position(), frame.side), reach, value, distance);
    }
}

void IngameBot::ScoreGates(const Frame& frame) {
    PoolManager& pools = *PoolManager::Instance();
    const float touch = kGateRadius + frame.pencilHalfWidth;
    // Crashing, the gates swap their worth: detractors are sought, boosters avoided.
    const float sign = aim == Aim::Crash ? -1.0f : 1.0f;
    for (const auto& pooled : pools.ListBoosterController()) {
        const BoosterController* gate = pooled.Get();
        float distance = 0.0f;
        if (gate != nullptr && gate->gameObject().ActiveInHierarchy() &&
            Ahead(frame, gate->transform().Position(), gate->transform().Forward(), distance)) {
            AddToLanes(engine::Dot(gate->transform().Position(), frame.side), touch - kReachMargin,
                       sign * kBoosterValuePerSegment * static_cast<float>(gate->BoostUpAmount()),
                       distance);
        }
    }
    for (const auto& pooled : pools.ListDetractorController()) {
        const DetractorController* gate = pooled.Get();
        float distance = 0.0f;
        if (gate != nullptr && gate->gameObject().ActiveInHierarchy() &&
            Ahead(frame, gate->transform().Position(), gate->transform().Forward(), distance)) {
            AddToLanes(engine::Dot(gate->transform().Position(), frame.side), touch + kSafetyMargin,
                       sign * kDetractorValuePerSegment * static_cast<float>(gate->DetractAmount()),
                       distance);
        }
    }
}

void IngameBot::ScoreObstacles(const Frame& frame, const PlayerController& player) {
    if (player.IsActiveShieldMode() || player.obstacleLayerMask == 0) {
        return;
    }
    const float halfAcross = frame.pencilHalfWidth + kSafetyMargin;
    const float halfAlong = 0.5f * kSliceLength;
    const bool alongZ = frame.forward == engine::kVec3Forward;
    const engine::Vec3 halfExtents = alongZ ? engine::Vec3{halfAcross, kProbeHeight, halfAlong}
                                            : engine::Vec3{halfAlong, kProbeHeight, halfAcross};
    // Crashing, an obstacle is what a lane is for.
    const float obstacleValue = aim == Aim::Crash ? -kObstacleValue : kObstacleValue;
    std::array<engine::Collider*, 1> hit{};
    for (int slice = 0; slice < kSliceCount; ++slice) {
        const float along = (static_cast<float>(slice) + 0.5f) * kSliceLength - 0.5f;
        const engine::Vec3 sliceCentre =
            frame.position + frame.forward * along + engine::kVec3Up * kProbeHeight;
        for (int i = 0; i < kLaneCount; ++i) {
            const engine::Vec3 centre = sliceCentre + frame.side * (lanes_[i] - frame.lane);
            if (engine::Physics::OverlapBoxNonAlloc(centre, halfExtents, hit, engine::kQuatIdentity,
                                                    player.obstacleLayerMask) > 0) {
                scores_[i] += obstacleValue * kSliceWeights[slice];
            }
        }
    }
}

float IngameBot::BestLane() const {
    int best = 0;
    for (int i = 1; i < kLaneCount; ++i) {
        if (scores_[i] > scores_[best]) {
            best = i;
        }
    }
    return lanes_[best];
}

void IngameBot::SteerTowards(float lane, const Frame& frame, const PlayerController& player) {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    if (!finger->IsHeld()) {
        finger->Hold({screen.x * kHoldX, screen.y * kHoldY});
        steering_ = true;
        return;
    }
    const float gap = lane - frame.lane;
    const float speed = player.PlayerParamsConfig().PlayerSteeringSpeed();
    // The drag the finger makes now is applied over the whole next frame, which the bot
    // guesses is as long as this one.
    const float dt = engine::Time::FrameDeltaTime();
    if (std::abs(gap) < kLaneTolerance || speed <= 0.0f || dt <= 0.0f) {
        return;
    }
    const float pixels = engine::Clamp(gap / (speed * dt) * PlayerController::kPixelsPerDragUnit,
                                       -kMaxFingerStep, kMaxFingerStep);
    const engine::Vec2 next = finger->Position() + engine::Vec2{pixels, 0.0f};
    if (next.x < screen.x * kBandMin || next.x > screen.x * kBandMax) {
        // Out of room on the screen: lift, and put the finger down again in the middle.
        finger->Lift();
        return;
    }
    finger->MoveTo(next);
}

}  // namespace Tarnwick
