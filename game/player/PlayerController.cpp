/*
 * Runs the pencil through a frame update and coroutine tasks that share its state fields. The
 * update moves and steers the root, then probes for obstacles, the finish and the ground; it does
 * nothing unless the pencil is living and control is not stopped. Pick-ups, gates and hits alter a
 * pending count, which one task turns into segments, starting the death when the last one goes. A
 * level state event sets the living state before that task starts, because its loop ends in any
 * other state. The finish and a death both stop the update and continue in their own tasks.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/IngameManager.h"
#include "game/player/CameraRootController.h"
#include "game/player/EnemyController.h"
#include "game/player/HitFeedback.h"
#include "game/services/ComfortManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "game/track/EffectManager.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/ViewManager.h"

namespace Tarnwick {

namespace {

// Room for the pencil's children: its parts and the floating amounts of the gates it passes,
// which stay on it for a moment each.
constexpr std::size_t kReservedChildren = 128;

// Turns `trans` so that its up axis points along `up`, by the shortest rotation.
void SetUpDirection(engine::Transform& trans, const engine::Vec3& up) {
    // For unit vectors the cross product's length is the sine of the angle and the dot product its
    // cosine. From (0, 1, 0) to (1, 0, 0) they are 1 and 0, so atan2 gives 90 degrees about (0, 0,
    // -1).
    const engine::Vec3 from = trans.Up();
    const engine::Vec3 to = engine::Normalize(up);
    const engine::Vec3 axis = engine::Cross(from, to);
    const float sine = engine::Length(axis);
    // Parallel directions give no axis to divide by, so the rotation stays as it is.
    if (sine < 1e-6f) {
        return;
    }
    const float degrees = std::atan2(sine, engine::Dot(from, to)) * 57.2957795f;
    // Multiplied on the left, the turn acts about a world axis on top of the rotation the model
    // already has.
    trans.SetRotation(engine::AngleAxis(degrees, axis / sine) * trans.Rotation());
}

// The services and the screens are optional: a scene built for a test may have neither.
void CreateScreenshot() {
    ServicesManager* services = ServicesManager::Instance();
    if (services != nullptr && services->ShareManager() != nullptr) {
        services->ShareManager()->CreateScreenshot();
    }
}

// Null when there is no view manager, so callers test the result each time they ask for it.
IngameViewController* Hud() {
    ViewManager* views = ViewManager::Instance();
    return views != nullptr ? views->IngameViewController() : nullptr;
}

// Impulses do not move a kinematic body, so callers first make it dynamic and wait for a fixed
// step.
void Launch(engine::Rigidbody* body, const engine::Vec3& impulse, const engine::Vec3& torque) {
    if (body != nullptr) {
        body->AddForce(impulse, engine::Rigidbody::ForceMode::Impulse);
        body->AddTorque(torque, engine::Rigidbody::ForceMode::Impulse);
    }
}

// Where the floating gate amount and the growth ring appear, over the root and the model.
const engine::Vec3 kAmountTextPosition{1, 0.5f, 0};
const engine::Vec3 kGrowthRingPosition{0, 0.75f, 0};
// The jump and tumble of a pencil that died or lost the race, in world axes.
const engine::Vec3 kDiedImpulse{0, 15, 0};
const engine::Vec3 kLostImpulse{0, 10, 0};
const engine::Vec3 kTumbleTorque{15, 0, 0};

}  // namespace

engine::Vec3 PlayerController::PathDirectionAfter(CornerType cornerType) {
    return cornerType == CornerType::RIGHT_CORNER ? engine::kVec3Forward : engine::kVec3Left;
}

// The cap applies after the step: a radius of 4.4 and 0.2 s would give 4.6 and returns 4.5.
float PlayerController::DrawingRadiusAfter(float radius, float dt) {
    return std::min(radius + kDrawingOutwardSpeed * dt, kDrawingMaxRadius);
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
    // The offset is the centre line of the next straight, on the axis the pencil will steer along:
    // x when the path goes on along +z, z when it goes on along -x.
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
    // A pencil that is no longer the Instance must not clear it, or it would wipe out its
    // successor.
    if (instance_.Get() == this) {
        instance_ = nullptr;
    }
}

void PlayerController::Start() {
    transform().ReserveChildren(kReservedChildren);
    // The field already starts as Player_Prepare, and an unchanged state raises no event.
    SetPlayerState(PlayerState::Player_Prepare);
    currentForwardDir_ = transform().Forward();
    isActiveMagnetMode_ = false;
    isActiveShieldMode_ = false;
    isDoneDrawing_ = false;
    isStopControl_ = true;
    isDisableTouch_ = false;
    if (modelRigidBody != nullptr) {
        modelRigidBody->SetKinematic(true);
    }
    currentOffset_ = 0.0f;
    distanceOffTrack_ = 0.0f;
    lastGroundPosition_ = transform().Position();
    if (meshRenderer != nullptr) {
        // Measured once, while the pencil stands still; later turns and leans do not alter the
        // steering margin.
        pencilBodyXSize_ = meshRenderer->WorldBounds().Extents().x;
    }
    if (shieldObjectTrans != nullptr) {
        shieldObjectTrans->gameObject().SetActive(false);
    }
    if (trailRenderer != nullptr) {
        trailRenderer->emitting = false;
        // On the root the line follows the run and not the lean of the model; the finish drawing
        // moves it to the model.
        trailRenderer->transform().SetParent(&transform());
    }
}

void PlayerController::Update() {
    if (playerState_ != PlayerState::Player_Living || isStopControl_) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (!isDisableTouch_) {
        ReadDrag(dt);
        hasSteered_ = hasSteered_ || dragAmount_ != 0.0f;
    }
    const engine::Vec3 start = transform().Position();
    // The step follows the root's actual heading, so while a turn is easing round the pencil
    // travels along a curve.
    engine::Vec3 position = start + transform().Forward() * movementSpeed_ * dt;
    distanceRun_ += movementSpeed_ * dt;
    if (!isDisableTouch_) {
        position = Steer(position, dt);
    }
    transform().SetPosition(position);
    if (pencilModelsTrans != nullptr) {
        SetUpDirection(*pencilModelsTrans, playerUpDirection_);
    }
    const engine::Vec3 bodyPosition =
        pencilBodyTrans != nullptr ? pencilBodyTrans->Position() : position;
    // The height is added along the root's up axis, not along that of the leaning model.
    const engine::Vec3 probeTop = bodyPosition + transform().Up() * kProbeHeightAboveBody;
    ProbeObstacles(position, probeTop);
    ProbeFinish(position, probeTop);
    // The finish probe may just have stopped control; a pencil that touched the finish must not be
    // counted as off the track in the same frame.
    if (!isStopControl_) {
        ProbeGround(position, engine::Length(position - start));
    }
}

void PlayerController::ProbeGround(const engine::Vec3& position, float distanceRun) {
    if (trackLayerMask == 0) {
        return;
    }
    engine::Collider* hits[1];
    // With a depth of 0.25 and a radius of 0.2 the sphere reaches from 0.05 to 0.45 below the
    // root.
    const engine::Vec3 centre = position - transform().Up() * kGroundProbeDepth;
    if (engine::Physics::OverlapSphereNonAlloc(centre, kGroundProbeRadius, hits, trackLayerMask) >
        0) {
        distanceOffTrack_ = 0.0f;
        lastGroundPosition_ = position;
        return;
    }
    // The distance is that of the whole move, sideways part included. With moves of 0.5 the fourth
    // one in a row without ground reaches the limit of 2.
    distanceOffTrack_ += distanceRun;
    if (distanceOffTrack_ >= kOffTrackFallDistance) {
        // Back to zero, so the next update does not start a second fall, and a revived pencil has
        // the full distance again.
        distanceOffTrack_ = 0.0f;
        StartTask(CRFallOffTrack());
    }
}

void PlayerController::ProbeObstacles(const engine::Vec3& from, const engine::Vec3& to) {
    if (isDoneCheckingObstacle_) {
        return;
    }
    engine::Collider* hits[1];
    if (engine::Physics::OverlapCapsuleNonAlloc(from, to, kProbeRadius, hits, obstacleLayerMask) ==
        0) {
        return;
    }
    // The shield case leaves the invulnerability flag alone, so it comes through here every frame
    // the contact lasts.
    if (isActiveShieldMode_) {
        ShowShieldHit();
        return;
    }
    isDoneCheckingObstacle_ = true;
    // Only the pending count changes here. If three segments were still waiting to be added, the
    // hit just makes that two and the body never shrinks.
    currentAddedBody_ -= 1;
    ComfortManager::PulseHaptics(HapticPulse::Hit);
    StartTask(CRWaitAndResetCheckingObstacle());
    ShowObstacleHit();
}

void PlayerController::ShowObstacleHit() {
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->CreateCanvasGroupFaderEffect(transform(), kAmountTextPosition, -1);
    }
    if (hitFeedback != nullptr) {
        hitFeedback->FlashBody();
    }
}

void PlayerController::ShowShieldHit() {
    // The probe calls this each frame of a contact, so the sound depends on the pulse reporting
    // that it started.
    if (hitFeedback != nullptr && hitFeedback->PulseShield()) {
        SoundManager::PlayServicesSound(&SoundManager::ShieldBlock);
    }
}

void PlayerController::ProbeFinish(const engine::Vec3& from, const engine::Vec3& to) {
    engine::Collider* hits[1];
    if (engine::Physics::OverlapCapsuleNonAlloc(from, to, kProbeRadius, hits, finishLayerMask) ==
        0) {
        return;
    }
    // Update returns early while control is stopped, so the probe does not run again and start a
    // second finish run.
    isStopControl_ = true;
    isReachedFinishLine_ = true;
    // A first figure for the glide; the finish task takes it again when the drawing begins.
    bodyAtFinish_ = BodySegmentCount();
    StartTask(CRHandleActionsReachedFinishLine());
}

int PlayerController::BodySegmentCount() const {
    // Rounding absorbs float error from repeated steps. While the body burns, 2.6 counts as 3 and
    // 0.4 as 0.
    return static_cast<int>(std::lround(BodyLength()));
}

float PlayerController::BodyLength() const {
    // Without a body the length is 0, so no segment can be removed and the finish drawing ends at
    // once.
    return pencilBodyTrans != nullptr ? pencilBodyTrans->LocalScale().y : 0.0f;
}

void PlayerController::GrowBody(float segments) {
    if (pencilBodyTrans != nullptr) {
        const engine::Vec3 scale = pencilBodyTrans->LocalScale();
        // There is no floor at zero. A burn step of 0.13 on a length of 0.05 leaves -0.08, which
        // is why the drawing loop tests for greater than zero and not for equality.
        pencilBodyTrans->SetLocalScale({scale.x, scale.y + segments, scale.z});
    }
}

void PlayerController::UpdatePencilBody(int amount) {
    currentAddedBody_ += amount;
}

void PlayerController::HandleCollectBooster(int boostUpAmount) {
    SoundManager::PlayServicesSound(&SoundManager::AddPencilBody);
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->CreateCanvasGroupFaderEffect(transform(), kAmountTextPosition, boostUpAmount);
    }
    currentAddedBody_ += boostUpAmount;
}

void PlayerController::HandleCollectDetractor(int detractAmount) {
    SoundManager::PlayServicesSound(&SoundManager::RemovePencilBody);
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->CreateCanvasGroupFaderEffect(transform(), kAmountTextPosition, -detractAmount);
    }
    // The amount comes in positive. Opposite changes cancel while they are pending: 5 still to add
    // and a gate of 8 leave -3, so the body loses three segments without first growing five.
    currentAddedBody_ -= detractAmount;
}

void PlayerController::ActiveMagnetMode() {
    if (isActiveMagnetMode_) {
        return;
    }
    // The flag stays set until the countdown ends, which keeps a second countdown from running
    // beside the first.
    isActiveMagnetMode_ = true;
    StartTask(CRCountDownMagnetMode());
}

void PlayerController::ActiveShieldMode() {
    if (isActiveShieldMode_) {
        return;
    }
    isActiveShieldMode_ = true;
    if (shieldObjectTrans != nullptr) {
        shieldObjectTrans->gameObject().SetActive(true);
    }
    StartTask(CRCountDownShieldMode());
}

void PlayerController::PlayerDied() {
    // The state goes first, so that the body task and the mode countdowns find a dead pencil when
    // they next resume, and end.
    SetPlayerState(PlayerState::Player_Died);
    // Asked for before the body is hidden below.
    CreateScreenshot();
    if (pencilBodyTrans != nullptr) {
        pencilBodyTrans->gameObject().SetActive(false);
    }
    if (trailRenderer != nullptr) {
        trailRenderer->emitting = false;
    }
    if (meshCollider != nullptr) {
        meshCollider->SetEnabled(false);
    }
    if (modelRigidBody != nullptr) {
        // The model must be dynamic before CRDie launches it.
        modelRigidBody->SetKinematic(false);
    }
    if (cameraRootController != nullptr) {
        cameraRootController->Shake();
    }
}

void PlayerController::SetPlayerState(PlayerState state) {
    if (state == playerState_) {
        return;
    }
    // Stored before the event is raised, so a listener that asks for the state gets the new one.
    playerState_ = state;
    PlayerStateChanged.Raise(state);
}

void PlayerController::IngameManager_IngameStateChanged(IngameState state) {
    if (state == IngameState::Ingame_Playing) {
        PlayerLiving();
    } else if (state == IngameState::Ingame_CompleteLevel) {
        PlayerCompletedLevel();
    }
}

void PlayerController::PlayerLiving() {
    SetPlayerState(PlayerState::Player_Living);
    // A revived pencil is still lying where it tumbled. The task restores it, holds it still and
    // only then gives back control and the segments, so the normal start below is skipped.
    if (IngameManager::Instance() != nullptr && IngameManager::Instance()->IsRevived()) {
        StartTask(CRHandleActionsAfterRevived());
        return;
    }
    isStopControl_ = false;
    // Added to the pending count, not to the body: five segments at 0.1 s each appear over a
    // little more than half a second.
    currentAddedBody_ += initialBodyAmount;
    if (trailRenderer != nullptr) {
        const engine::Vec4 color = IngameManager::Instance() != nullptr
                                       ? IngameManager::Instance()->GetDrawColor()
                                       : trailRenderer->startColor;
        trailRenderer->startColor = color;
        trailRenderer->endColor = color;
        trailRenderer->emitting = true;
    }
    StartTask(CRAddPencilBody());
    StartTask(CRIncreaseMovementSpeed());
}

void PlayerController::PlayerCompletedLevel() {
    SetPlayerState(PlayerState::Player_CompletedLevel);
    CreateScreenshot();
}

void PlayerController::ReadDrag(float dt) {
    // A later update step of a long frame reads no input: the frame's drag goes on at the same
    // rate, so the steps together steer as far as the one frame would.
    if (!engine::Time::IsFirstUpdateStep()) {
        Lean(dt);
        return;
    }
    const float x = engine::Input::PointerPosition().x / kPixelsPerDragUnit;
    // A new press only sets the reference point. Measuring against the last position of an earlier
    // drag would make the pencil jump.
    if (engine::Input::GetPointerDown()) {
        dragAmount_ = 0.0f;
        mouseInputX_ = x;
        return;
    }
    if (engine::Input::GetPointer()) {
        // The drag is the movement since the last frame, not since the press: 40 pixels in one
        // frame give 2 units, and a finger held still gives 0.
        dragAmount_ = x - mouseInputX_;
        mouseInputX_ = x;
        Lean(dt);
        return;
    }
    // The arrow keys drag like a finger moving the same distance every frame.
    const float keySide = (engine::Input::GetKey(engine::Key::Right) ? 1.0f : 0.0f) -
                          (engine::Input::GetKey(engine::Key::Left) ? 1.0f : 0.0f);
    // Both keys together cancel out. With no key held the drag is 0, which lets the lean relax.
    dragAmount_ = keySide * kKeyDragPerFrame;
    Lean(dt);
}

void PlayerController::Lean(float dt) {
    // The top tips against the movement: a drag to the right takes the side axis away from the up
    // direction. A drag of 0.5 over 0.02 s shifts it by 1.5 * 0.5 * 0.02 = 0.015. The sum is not
    // normalised here; SetUpDirection does that.
    const engine::Vec3 lean = SideAxis() * std::abs(kLeanFactor * dragAmount_) * dt;
    if (dragAmount_ < 0.0f) {
        playerUpDirection_ += lean;
    } else if (dragAmount_ > 0.0f) {
        playerUpDirection_ -= lean;
    } else {
        // Without drag the lean closes a share of the gap to upright each step, 5 * 0.02 = a tenth
        // of it at 0.02 s.
        playerUpDirection_ = engine::Lerp(playerUpDirection_, engine::kVec3Up, kLeanRelaxRate * dt);
    }
}

engine::Vec3 PlayerController::SideAxis() const {
    // The comparison is exact, so the heading has to be the constant itself, as PathDirectionAfter
    // returns it, and not an interpolated direction.
    return currentForwardDir_ == engine::kVec3Forward ? engine::kVec3Right : engine::kVec3Forward;
}

engine::Vec3 PlayerController::Steer(engine::Vec3 position, float dt) const {
    const float width =
        IngameManager::Instance() != nullptr ? IngameManager::Instance()->PlatformSize().x : 0.0f;
    // The strip for the pencil's centre: a platform 5 wide, a half width of 0.2 and an offset of 0
    // allow -2.3 to 2.3.
    const float lo = currentOffset_ - 0.5f * width + pencilBodyXSize_;
    const float hi = currentOffset_ + 0.5f * width - pencilBodyXSize_;
    const float step = dragAmount_ * playerParamsConfig_.PlayerSteeringSpeed() * dt;
    // The position was passed by value, so this refers to a coordinate of the copy that is
    // returned; the caller's own position is untouched.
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
    // The last step can land past the ramp time, so the exact top speed is set at the end.
    movementSpeed_ = topSpeed;
}

engine::FrameTask PlayerController::CRTurnDirection(CornerType cornerType) {
    if (cameraRootController != nullptr) {
        cameraRootController->UpdateRotation(cornerType);
    }
    movementSpeed_ *= 0.5f;
    const engine::Vec3 startDir = transform().Forward();
    // The path direction switches at once, so the side axis is already that of the new straight
    // while the root's heading eases round over the turn time.
    currentForwardDir_ = PathDirectionAfter(cornerType);
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        transform().SetForward(engine::Lerp(startDir, currentForwardDir_, t / kTurnTime));
        co_await engine::NextFrame();
    } while (t < kTurnTime);
    // Steering returns as soon as the heading is right, before the speed has recovered.
    isDisableTouch_ = false;
    const float topSpeed = playerParamsConfig_.PlayerMovementSpeed();
    // The speed stays reduced during the turn and climbs only now: a top speed of 14, halved to 7,
    // needs one second at 7 per second.
    while (movementSpeed_ < topSpeed) {
        movementSpeed_ = engine::Clamp(
            movementSpeed_ + kReaccelerationRate * engine::Time::DeltaTime(), 0.0f, topSpeed);
        co_await engine::NextFrame();
    }
}

engine::FrameTask PlayerController::CRAddPencilBody() {
    while (playerState_ == PlayerState::Player_Living) {
        if (currentAddedBody_ >= 1) {
            SoundManager::PlayServicesSound(&SoundManager::AddPencilBody);
            if (EffectManager* effects = EffectManager::Instance();
                effects != nullptr && pencilModelsTrans != nullptr) {
                effects->CreatePencilBodyScalerEffect(*pencilModelsTrans, kGrowthRingPosition);
            }
            // The segment is taken off the count before the wait, so amounts that arrive meanwhile
            // add to what is truly left.
            currentAddedBody_ -= 1;
            co_await engine::WaitSeconds(kAddSegmentTime);
            // A pencil that fell off the track died meanwhile: it grows no more.
            if (playerState_ == PlayerState::Player_Died) {
                co_return;
            }
            GrowBody(1.0f);
            // A segment that lands during the finish drawing also counts in the race figure.
            bodyAtFinish_ += IsRacing() ? 1 : 0;
        }
        // Tested again in the same pass, because the count may have turned negative during the
        // wait above. With an empty body a negative count stays pending.
        if (currentAddedBody_ <= -1 && BodySegmentCount() >= 1) {
            SoundManager::PlayServicesSound(&SoundManager::RemovePencilBody);
            GrowBody(-1.0f);
            bodyAtFinish_ -= IsRacing() ? 1 : 0;
            if (EffectManager* effects = EffectManager::Instance();
                effects != nullptr && pencilBodyTrans != nullptr) {
                effects->CreatePencilBodyPopperEffect(pencilBodyTrans->Position());
            }
            co_await engine::WaitSeconds(kRemoveSegmentTime);
            if (playerState_ == PlayerState::Player_Died) {
                co_return;
            }
            // Removal settles the count after its wait, so until then the count still includes the
            // segment that has just gone.
            currentAddedBody_ += 1;
            if (BodySegmentCount() == 0) {
                // Once the finish is touched the race decides: a body used up there loses it.
                if (!isReachedFinishLine_) {
                    co_await CRDie();
                }
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

engine::FrameTask PlayerController::CRDie() {
    SoundManager::PlayServicesSound(&SoundManager::PlayerDied);
    ComfortManager::PulseHaptics(HapticPulse::Died);
    // Pending changes die with the pencil, or a revive would apply them on top of its own grant.
    currentAddedBody_ = 0;
    isStopControl_ = true;
    PlayerDied();
    // The body was made dynamic in PlayerDied; the impulse waits for a physics step so that it
    // acts on a dynamic body.
    co_await engine::WaitFixedStep();
    Launch(modelRigidBody, kDiedImpulse, kTumbleTorque);
    co_await engine::WaitSeconds(kDiedReportTime);
    if (IngameManager* manager = IngameManager::Instance()) {
        manager->HandlePlayerDied();
    }
    if (meshCollider != nullptr) {
        // Enabled again after the report, ready for a revive.
        meshCollider->SetEnabled(true);
    }
}

engine::FrameTask PlayerController::CRFallOffTrack() {
    // It loses its body as a pencil that lost its last segment does, so that a revive gives it
    // the same five segments as after any other death.
    fellOffTrack_ = true;
    // Taking off the full length leaves exactly 0, whatever the length was.
    GrowBody(-BodyLength());
    co_await CRDie();
}

engine::FrameTask PlayerController::CRWaitAndResetCheckingObstacle() {
    co_await engine::WaitSeconds(kObstacleInvulnerableTime);
    // At 60 frames per second 0.075 s is four to five frames; a contact that lasts longer costs
    // another segment.
    isDoneCheckingObstacle_ = false;
}

engine::FrameTask PlayerController::CRHandleActionsAfterRevived() {
    // A pencil that fell off the track comes back where it last had ground under it.
    if (fellOffTrack_) {
        // Cleared at once, so a later death of another kind revives the pencil where it stands.
        fellOffTrack_ = false;
        transform().SetPosition(lastGroundPosition_);
    }
    if (modelRigidBody != nullptr) {
        // Kinematic before the pose is reset, or physics would go on moving the model away from
        // it.
        modelRigidBody->SetKinematic(true);
    }
    if (trailRenderer != nullptr) {
        trailRenderer->emitting = true;
    }
    if (pencilBodyTrans != nullptr) {
        pencilBodyTrans->gameObject().SetActive(true);
    }
    if (pencilModelsTrans != nullptr) {
        pencilModelsTrans->SetLocalPosition(engine::Vec3(0.0f));
        pencilModelsTrans->SetLocalEulerAngles(engine::Vec3(0.0f));
    }
    for (engine::Collider* obstacle : engine::Physics::OverlapSphere(
             transform().Position(), kReviveClearRadius, obstacleLayerMask)) {
        // Switches off the obstacle's root object, so the whole obstacle goes and not just the
        // part that carries the collider.
        obstacle->transform().Root().gameObject().SetActive(false);
    }
    co_await engine::WaitSeconds(kReviveStillTime);
    isStopControl_ = false;
    isDisableTouch_ = false;
    currentAddedBody_ += initialBodyAmount;
    // The earlier body task ended with the death, so a new one is needed; the state is already
    // living again by now.
    StartTask(CRAddPencilBody());
    StartTask(CRIncreaseMovementSpeed());
}

engine::FrameTask PlayerController::CRHandleActionsReachedFinishLine() {
    SoundManager::PlayServicesSound(&SoundManager::ReachedFinishLine);
    ComfortManager::PulseHaptics(HapticPulse::Finish);
    if (shieldObjectTrans != nullptr) {
        shieldObjectTrans->gameObject().SetActive(false);
    }
    if (IngameViewController* hud = Hud()) {
        hud->DisableShieldModePanel();
    }
    if (trailRenderer != nullptr) {
        trailRenderer->emitting = false;
    }

    const engine::Vec3 start = transform().Position();
    // Without a finish point the pencil glides to where it already is, and the finish still takes
    // its full second.
    const engine::Vec3 end = finishPoint != nullptr ? finishPoint->Position() : start;
    const engine::Vec3 startUp =
        pencilModelsTrans != nullptr ? pencilModelsTrans->Up() : engine::kVec3Up;
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        transform().SetPosition(engine::Lerp(start, end, t / kFinishGlideTime));
        if (pencilModelsTrans != nullptr) {
            SetUpDirection(*pencilModelsTrans,
                           engine::Lerp(startUp, engine::kVec3Up, t / kFinishGlideTime));
        }
        co_await engine::NextFrame();
    } while (t < kFinishGlideTime);

    if (cameraRootController != nullptr) {
        // Framed for the taller of the two pencils about to draw.
        const int rivalLength = enemyController != nullptr ? enemyController->Length() : 0;
        cameraRootController->PanOut(std::max(BodySegmentCount(), rivalLength));
    }
    // The rival's drawing task parks before this one's first drawing wait, so every frame it
    // is resumed first: when both bodies run out in the same frame the rival is done before
    // this task looks, and a tie wins.
    isDrawingAtFinish_ = true;
    if (enemyController != nullptr) {
        enemyController->StartDrawing();
    }
    if (trailRenderer != nullptr) {
        // From here on the root only spins in place while the model moves outwards, so the line
        // must hang on the model to draw the spiral.
        trailRenderer->transform().SetParent(pencilModelsTrans);
        // Long enough that the start of the drawing does not fade before its end is drawn.
        trailRenderer->time = kFinishTrailTime;
        trailRenderer->emitting = true;
    }

    // The race is drawn with the body as it is now, the segments that arrived during the glide
    // included, and with every segment that still arrives while drawing.
    bodyAtFinish_ = BodySegmentCount();
    // Turning, widening and burning all use the same frame time, so the drawing depends on the
    // body and hardly on the frame rate. A body of 24 lasts 24 / 8 = 3 s, which makes 1800 degrees
    // or five turns, and moves the model 3 units outwards.
    while (BodyLength() > 0.0f) {
        const float dt = engine::Time::DeltaTime();
        transform().RotateAround(transform().Position(), transform().Up(), kDrawingTurnSpeed * dt);
        if (pencilModelsTrans != nullptr) {
            const engine::Vec3 local = pencilModelsTrans->LocalPosition();
            pencilModelsTrans->SetLocalPosition(
                {local.x, local.y, DrawingRadiusAfter(local.z, dt)});
        }
        GrowBody(-kDrawingBurnRate * dt);
        co_await engine::NextFrame();
    }
    // From now on IsRacing is false, so later changes to the body leave the race figure alone.
    isDoneDrawing_ = true;

    // The rival is looked at just once, when this body has run out: no rival or a finished one is
    // a win, one still drawing is a loss.
    if (enemyController == nullptr || enemyController->IsDoneDrawing()) {
        if (IngameManager* manager = IngameManager::Instance()) {
            manager->CompletedLevel();
        }
        co_return;
    }
    co_await CRLoseFinish();
}

engine::FrameTask PlayerController::CRLoseFinish() {
    if (modelRigidBody != nullptr) {
        modelRigidBody->SetKinematic(false);
    }
    if (trailRenderer != nullptr) {
        // Back on the root, so the tumbling model does not drag its line across the finished
        // drawing.
        trailRenderer->transform().SetParent(&transform());
    }
    co_await engine::WaitFixedStep();
    Launch(modelRigidBody, kLostImpulse, kTumbleTorque);
    co_await engine::WaitSeconds(kLostReportTime);
    if (IngameManager* manager = IngameManager::Instance()) {
        manager->GameOver();
    }
}

engine::FrameTask PlayerController::CRCountDownMagnetMode() {
    const float maxTime = static_cast<float>(magnetModeActiveTime);
    float timeLeft = maxTime;
    if (IngameViewController* hud = Hud()) {
        // Shows the full time at once, since the loop waits a frame before its first report.
        hud->UpdateMagnetModeActiveTime(maxTime, timeLeft);
    }
    while (timeLeft > 0.0f) {
        co_await engine::NextFrame();
        timeLeft -= engine::Time::DeltaTime();
        if (IngameViewController* hud = Hud()) {
            hud->UpdateMagnetModeActiveTime(maxTime, timeLeft);
        }
        // A death or a completed level ends the mode early, with the same clean-up below as when
        // the time runs out.
        if (playerState_ != PlayerState::Player_Living) {
            break;
        }
    }
    isActiveMagnetMode_ = false;
    if (IngameViewController* hud = Hud()) {
        hud->DisableMagnetModePanel();
    }
}

engine::FrameTask PlayerController::CRCountDownShieldMode() {
    const float maxTime = static_cast<float>(shieldModeActiveTime);
    float timeLeft = maxTime;
    if (IngameViewController* hud = Hud()) {
        hud->UpdateShieldModeActiveTime(maxTime, timeLeft);
    }
    while (timeLeft > 0.0f) {
        co_await engine::NextFrame();
        timeLeft -= engine::Time::DeltaTime();
        // The finish hides the shield and its panel; the time runs out unseen.
        if (IngameViewController* hud = Hud(); hud != nullptr && !isReachedFinishLine_) {
            hud->UpdateShieldModeActiveTime(maxTime, timeLeft);
        }
        if (playerState_ != PlayerState::Player_Living) {
            break;
        }
    }
    if (shieldObjectTrans != nullptr) {
        shieldObjectTrans->gameObject().SetActive(false);
    }
    // Until this is cleared, obstacle contacts cost nothing and another shield pick-up is ignored.
    isActiveShieldMode_ = false;
    if (IngameViewController* hud = Hud()) {
        hud->DisableShieldModePanel();
    }
}

}  // namespace Tarnwick
