/*
 * Runs a collectible from placement to its return to the pool. OnSetup records the path direction,
 * draws a spin speed and, for a coin, starts CRMoveToPlayer, which then moves the coin alongside
 * Update. Update spins the item, tests for a pick-up and, if there was none, checks whether the
 * pencil has passed it. Both endings switch the object off, which is what frees it.
 */
#include "game/track/ItemController.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/IngameManager.h"
#include "game/level/PassedTest.h"
#include "game/player/PlayerController.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"
#include "game/track/EffectManager.h"

namespace Tarnwick {

namespace {

using engine::Vec3;

void AddCollectedCoin() {
    ServicesManager* services = ServicesManager::Instance();
    // With no services or coin manager the coin goes uncounted, but the item is still used up.
    if (CoinManager* coins = services ? services->CoinManager() : nullptr) {
        coins->AddCollectedCoins(1);
    }
}

bool IsLevelPlaying() {
    const IngameManager* manager = IngameManager::Instance();
    return manager && manager->IngameState() == IngameState::Ingame_Playing;
}

}  // namespace

void ItemController::Awake() {
    // A renderer set by the template wins. The pick-up code dereferences the result every frame,
    // so one of the two sources must supply it.
    if (meshRenderer == nullptr) {
        meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    }
}

void ItemController::OnSetup() {
    // Stored now because the spin in Update turns the transform, while the passed test needs the
    // fixed direction of the path.
    forwardDir_ = transform().Forward();
    rotatingSpeed_ = engine::Random::RandomRange(minRotatingSpeed, maxRotatingSpeed);
    if (itemType == ItemType::COIN) {
        StartTask(CRMoveToPlayer());
    }
}

void ItemController::Update() {
    // Scaling by frame time keeps the spin even: 200 degrees per second over a 0.02 second frame
    // turns it 4 degrees.
    transform().Rotate(engine::kVec3Up, rotatingSpeed_ * engine::Time::DeltaTime(),
                       engine::Transform::Space::World);
    // A taken item is already detached and switched off, so the passed test no longer applies.
    if (CheckPickUp()) {
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    // While the pencil is not living, items behind it stay in place.
    if (player && player->GetPlayerState() == PlayerState::Player_Living &&
        IsPassed(transform().Position(), forwardDir_, player->transform().Position(),
                 kPiecePassedDistance)) {
        gameObject().SetActive(false);
    }
}

bool ItemController::CheckPickUp() {
    const engine::Bounds box = meshRenderer->WorldBounds();
    // One slot is enough, since only a count of zero or more than zero matters.
    std::array<engine::Collider*, 1> hit{};
    if (engine::Physics::OverlapBoxNonAlloc(box.Center(), box.Extents(), hit,
                                            transform().Rotation(), playerLayerMask) == 0) {
        return false;
    }
    ApplyPickUp();
    transform().SetParent(nullptr);
    gameObject().SetActive(false);
    return true;
}

void ItemController::ApplyPickUp() {
    // Bursts appear at the centre of the model's box, which need not be the item's origin.
    const Vec3 centre = meshRenderer->WorldBounds().Center();
    EffectManager* effects = EffectManager::Instance();
    PlayerController* player = PlayerController::Instance();
    // A missing effect manager or player skips only its own part; CheckPickUp hands the item back
    // in either case.
    switch (itemType) {
        case ItemType::COIN:
            SoundManager::PlayServicesSound(&SoundManager::CollectCoinItem);
            AddCollectedCoin();
            if (effects) {
                effects->CreateCollectCoinItemEffect(centre);
            }
            break;
        case ItemType::MAGNET:
            SoundManager::PlayServicesSound(&SoundManager::EnableMagnetMode);
            if (effects) {
                effects->CreateCollectMagnetItemEffect(centre);
            }
            if (player) {
                player->ActiveMagnetMode();
            }
            break;
        case ItemType::SHIELD:
            SoundManager::PlayServicesSound(&SoundManager::EnableShieldMode);
            if (effects) {
                effects->CreateCollectShieldItemEffect(centre);
            }
            if (player) {
                player->ActiveShieldMode();
            }
            break;
        case ItemType::PENCIL:
            if (player) {
                player->UpdatePencilBody(1);
            }
            break;
    }
}

engine::FrameTask ItemController::CRMoveToPlayer() {
    co_await engine::NextFrame();
    // Waits until the magnet runs and the pencil is within reach on the ground plane.
    while (true) {
        const PlayerController* player = PlayerController::Instance();
        if (player && player->IsActiveMagnetMode()) {
            const Vec3 coin = transform().Position();
            Vec3 level = player->transform().Position();
            // Matching the heights leaves only the horizontal distance: a coin 30 units across and
            // 40 along is exactly 50 away and is pulled, however high the pencil is. A distance of
            // 0 keeps waiting.
            level.y = coin.y;
            const float distance = engine::Distance(coin, level);
            if (distance > 0.0f && distance <= kMagnetReach) {
                break;
            }
        }
        co_await engine::NextFrame();
    }
    // Once pulled, the coin flies on whatever the magnet does, until it is taken, the level
    // stops playing or the pencil dies: a dead pencil's coin stays where it stopped, also after
    // a revive (the level itself only leaves Ingame_Playing a second after the death).
    while (IsLevelPlaying()) {
        const PlayerController* player = PlayerController::Instance();
        if (!player || player->GetPlayerState() != PlayerState::Player_Living) {
            break;
        }
        const Vec3 coin = transform().Position();
        // Unlike the reach test, the direction includes height, and it is worked out anew each
        // frame so that the coin follows a moving pencil. At 100 units per second, a 0.02 second
        // frame moves it 2 units.
        const Vec3 toPlayer = engine::Normalize(player->transform().Position() - coin);
        transform().SetPosition(coin + toPlayer * kMagnetPullSpeed * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
