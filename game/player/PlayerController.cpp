#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/IngameManager.h"
#include "game/player/CameraRootController.h"

namespace Tarnwick {

namespace {

// Turns `trans` so that its up axis points along `up`, by the shortest rotation.
void SetUpDirection(engine::Transform& trans, const engine::Vec3& up) {
    const engine::Vec3 from = trans.Up();
    const engine::Vec3 to = engine::Normalize(up);
    const engine::Vec3 axis = engine::Cross(from, to);
    const float sine = engine::Length(axis);
    if (sine < 1e-6f) {
        return;
    }
    const float degrees = std::atan2(sine, engine::Dot(from, to)) * 57.2957795f;
    trans.SetRotation(engine::AngleAxis(degrees, axis / sine) * trans.Rotation());
}

}  // namespace

engine::Vec3 PlayerController::PathDirectionAfter(CornerType cornerType) {
    return cornerType == CornerType::RIGHT_CORNER ? engine::kVec3Forward : engine::kVec3Left;
}

engine::Vec3 PlayerController::RunnerPosition() const {
    return transform().Position();
}

bool PlayerController::IsRunnerLiving() const {
    return playerState_ == PlayerState::Player_Living;
}

void PlayerController::OnCollideCornerPlatform(CornerPlatformController& corner) {
    isDisableTouch_ = true;
    const engine::Vec3 center = corner.CenterPosition();
    currentOffset_ = corner.CornerType() == CornerType::RIGHT_CORNER ? center.x : center.z;
    StartTask(CRTurnDirection(corner.CornerType()));
}

void PlayerController::Awake() {
    if (PlayerController* older = instance_.Get(); older && older != this) {
        engine::DestroyImmediate(older->gameObject());
    }
    instance_ = this;
}

void PlayerController::OnEnable() {
    IngameStateChanged.Subscribe(this, &PlayerController::IngameManager_IngameStateChanged);
}

void PlayerController::OnDisable() {
    IngameStateChanged.Unsubscribe(this, &PlayerController::IngameManager_IngameStateChanged);
}

void PlayerController::OnDestroy() {
    if (instance_.Get() == this) {
        instance_ = nullptr;
    }
}

void PlayerController::Start() {
    SetPlayerState(PlayerState::Player_Prepare);
    currentForwardDir_ = transform().Forward();
    isStopControl_ = true;
    isDisableTouch_ = false;
    currentOffset_ = 0.0f;
    if (trailRenderer != nullptr) {
        trailRenderer->emitting = false;
        trailRenderer->transform().SetParent(&transform());
    }
    if (meshRenderer != nullptr) {
        pencilBodyXSize_ = meshRenderer->WorldBounds().Extents().x;
    }
}

void PlayerController::Update() {
    if (playerState_ != PlayerState::Player_Living || isStopControl_) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (!isDisableTouch_) {
        ReadDrag(dt);
    }
    engine::Vec3 position = transform().Position() + transform().Forward() * movementSpeed_ * dt;
    if (!isDisableTouch_) {
        position = Steer(position, dt);
    }
    transform().SetPosition(position);
    if (pencilModelsTrans != nullptr) {
        SetUpDirection(*pencilModelsTrans, playerUpDirection_);
    }
}

void PlayerController::SetPlayerState(PlayerState state) {
    if (state == playerState_) {
        return;
    }
    playerState_ = state;
    PlayerStateChanged.Raise(state);
}

void PlayerController::IngameManager_IngameStateChanged(IngameState state) {
    if (state == IngameState::Ingame_Playing) {
        PlayerLiving();
    }
}

void PlayerController::PlayerLiving() {
    SetPlayerState(PlayerState::Player_Living);
    isStopControl_ = false;
    if (trailRenderer != nullptr) {
        const engine::Vec4 color = IngameManager::Instance() != nullptr
                                       ? IngameManager::Instance()->GetDrawColor()
                                       : trailRenderer->startColor;
        trailRenderer->startColor = color;
        trailRenderer->endColor = color;
        trailRenderer->emitting = true;
    }
    StartTask(CRIncreaseMovementSpeed());
}

void PlayerController::ReadDrag(float dt) {
    const float x = engine::Input::PointerPosition().x / kPixelsPerDragUnit;
    if (engine::Input::GetPointerDown()) {
        dragAmount_ = 0.0f;
        mouseInputX_ = x;
        return;
    }
    if (engine::Input::GetPointer()) {
        dragAmount_ = x - mouseInputX_;
        mouseInputX_ = x;
        Lean(dt);
        return;
    }
    // The arrow keys drag like a finger moving the same distance every frame.
    const float keySide = (engine::Input::GetKey(engine::Key::Right) ? 1.0f : 0.0f) -
                          (engine::Input::GetKey(engine::Key::Left) ? 1.0f : 0.0f);
    dragAmount_ = keySide * kKeyDragPerFrame;
    Lean(dt);
}

void PlayerController::Lean(float dt) {
    const engine::Vec3 lean = SideAxis() * std::abs(kLeanFactor * dragAmount_) * dt;
    if (dragAmount_ < 0.0f) {
        playerUpDirection_ += lean;
    } else if (dragAmount_ > 0.0f) {
        playerUpDirection_ -= lean;
    } else {
        playerUpDirection_ = engine::Lerp(playerUpDirection_, engine::kVec3Up, kLeanRelaxRate * dt);
    }
}

engine::Vec3 PlayerController::SideAxis() const {
    return currentForwardDir_ == engine::kVec3Forward ? engine::kVec3Right : engine::kVec3Forward;
}

engine::Vec3 PlayerController::Steer(engine::Vec3 position, float dt) const {
    const float width =
        IngameManager::Instance() != nullptr ? IngameManager::Instance()->PlatformSize().x : 0.0f;
    const float lo = currentOffset_ - 0.5f * width + pencilBodyXSize_;
    const float hi = currentOffset_ + 0.5f * width - pencilBodyXSize_;
    const float step = dragAmount_ * playerParamsConfig_.PlayerSteeringSpeed() * dt;
    float& side = currentForwardDir_ == engine::kVec3Forward ? position.x : position.z;
    side = engine::Clamp(side + step, lo, hi);
    return position;
}

engine::FrameTask PlayerController::CRIncreaseMovementSpeed() {
    const float topSpeed = playerParamsConfig_.PlayerMovementSpeed();
    movementSpeed_ = 0.0f;
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        movementSpeed_ = engine::Lerp(0.0f, topSpeed, t / kSpeedUpTime);
        co_await engine::NextFrame();
    } while (t < kSpeedUpTime);
    movementSpeed_ = topSpeed;
}

engine::FrameTask PlayerController::CRTurnDirection(CornerType cornerType) {
    if (cameraRootController != nullptr) {
        cameraRootController->UpdateRotation(cornerType);
    }
    movementSpeed_ *= 0.5f;
    const engine::Vec3 startDir = transform().Forward();
    currentForwardDir_ = PathDirectionAfter(cornerType);
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        transform().SetForward(engine::Lerp(startDir, currentForwardDir_, t / kTurnTime));
        co_await engine::NextFrame();
    } while (t < kTurnTime);
    isDisableTouch_ = false;
    const float topSpeed = playerParamsConfig_.PlayerMovementSpeed();
    while (movementSpeed_ < topSpeed) {
        movementSpeed_ = engine::Clamp(
            movementSpeed_ + kReaccelerationRate * engine::Time::DeltaTime(), 0.0f, topSpeed);
        co_await engine::NextFrame();
    }
}

}  // namespace Tarnwick
