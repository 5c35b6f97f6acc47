#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/CornerType.h"
#include "game/level/IngameState.h"
#include "game/level/PlayerParams.h"
#include "game/level/TrackRunner.h"
#include "game/player/PlayerState.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Tarnwick {

class CameraRootController;
class EnemyController;
class HitFeedback;

// The player's pencil in the "Ingame" scene: its state, the forward run, the sideways steering
// by pointer drag (or the left / right arrow keys, which drag at a fixed rate), the lean of the
// model and the turn at every corner. The path only runs along +z or -x; the pencil starts on
// +z at world x = 0, and its steering strip is the platform width less its own width, centred
// on the current straight.
//
// Its length is its body's segments. Everything that lengthens or shortens it only changes a
// pending count, which the body task works off one segment at a time (at most one added per
// 0.1 s, one removed per 0.05 s); the pencil dies when the last one goes. An obstacle costs a
// segment per contact with a short invulnerability, nothing while the shield runs; a hit shows
// "-1" beside the pencil and flashes its body, one the shield takes pulses the shield with its
// own sound. At the
// finish it glides onto the finish point and burns its body drawing a spiral against the
// rival: it wins when the rival runs out first, a tie included.
//
// It becomes the Instance when created (destroying an older one) and lives while the scene
// does. It starts living when the level enters Ingame_Playing. The services and the screens
// are used when present; a scene without them runs the pencil all the same.
class PlayerController : public engine::Component, public TrackRunner {
public:
    // Tuning, set by the scene.
    // Segments granted when a run starts, and again after a revive.
    int initialBodyAmount = 5;
    // Seconds each power mode lasts.
    int magnetModeActiveTime = 15;
    int shieldModeActiveTime = 10;

    // The scene objects it works with, set by the scene.
    // The visible model: it leans while steering.
    engine::Transform* pencilModelsTrans = nullptr;
    // The stack of body segments: its local scale y is the number of segments.
    engine::Transform* pencilBodyTrans = nullptr;
    // The shield bubble, shown while the shield mode runs.
    engine::Transform* shieldObjectTrans = nullptr;
    // The point on the finish platform the pencil glides to.
    engine::Transform* finishPoint = nullptr;
    // Carries the model; kinematic while the pencil runs.
    engine::Rigidbody* modelRigidBody = nullptr;
    // The pencil's mesh; half its world width along x keeps it off the platform's edge.
    engine::MeshRenderer* meshRenderer = nullptr;
    // Disabled while the dead pencil tumbles.
    engine::MeshCollider* meshCollider = nullptr;
    // The line the pencil draws; re-parented to the root at start.
    engine::TrailRenderer* trailRenderer = nullptr;
    EnemyController* enemyController = nullptr;
    CameraRootController* cameraRootController = nullptr;
    // The body's flash on a hit and the shield's pulse on a hit it takes.
    HitFeedback* hitFeedback = nullptr;
    uint32_t obstacleLayerMask = 0;
    uint32_t finishLayerMask = 0;
    // The ground of the track (platforms, corners, the finish platform); 0 (a scene without
    // ground) leaves out the off-track fall.
    uint32_t trackLayerMask = 0;

    // Pointer pixels per unit of drag.
    static constexpr float kPixelsPerDragUnit = 20.0f;
    // The drag a held arrow key makes every frame, so the pencil moves sideways at this times
    // the steering speed, whatever the frame rate.
    static constexpr float kKeyDragPerFrame = 0.5f;
    static constexpr float kLeanFactor = 1.5f;
    static constexpr float kLeanRelaxRate = 5.0f;
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kSpeedUpTime = 1.0f;
    static constexpr float kReaccelerationRate = 7.0f;
    // The body task adds at most one segment per this many seconds, removes one per the other.
    static constexpr float kAddSegmentTime = 0.1f;
    static constexpr float kRemoveSegmentTime = 0.05f;
    // After an obstacle hit, further contact costs nothing for this long.
    static constexpr float kObstacleInvulnerableTime = 0.075f;
    // The probe capsule: from the root to this far above the body, this thick.
    static constexpr float kProbeHeightAboveBody = 2.0f;
    static constexpr float kProbeRadius = 0.3f;
    // A living pencil that has run this far with no ground under it has left the track: it
    // falls and dies. No path the level builds has a gap, and a corner taken from either edge
    // of the strip keeps the pencil on the corner or the straight after it (the autoplay bot,
    // at 60 frames per second and at 50-330 ms frames, never lost the ground for one step), so
    // only a fault in the path or the motion sets it off.
    static constexpr float kOffTrackFallDistance = 2.0f;
    // The ground probe: a sphere this far under the root (inside the half-unit slab), this thick.
    static constexpr float kGroundProbeDepth = 0.25f;
    static constexpr float kGroundProbeRadius = 0.2f;
    // A revive clears the obstacles within this distance and holds the pencil still this long.
    static constexpr float kReviveClearRadius = 30.0f;
    static constexpr float kReviveStillTime = 0.5f;
    // From the last segment lost to IngameManager::HandlePlayerDied.
    static constexpr float kDiedReportTime = 1.0f;
    // The finish: the glide onto the finish point, then the spiral drawing that burns the body.
    static constexpr float kFinishGlideTime = 1.0f;
    static constexpr float kDrawingTurnSpeed = 600.0f;
    static constexpr float kDrawingOutwardSpeed = 1.0f;
    // The spiral widens no further: a body of more than 36 segments keeps circling the rim, so
    // that however long the pencil, its drawing stays a disc on the finish platform (10 wide),
    // clear of the other pencil's (the rival stands 14 units beyond the finish point).
    static constexpr float kDrawingMaxRadius = 4.5f;
    static constexpr float kDrawingBurnRate = 8.0f;
    static constexpr float kFinishTrailTime = 1000.0f;
    static constexpr float kLostReportTime = 1.0f;

    static PlayerController* Instance() { return instance_.Get(); }
    // Raised with the new state whenever the state changes.
    static inline engine::Event<Tarnwick::PlayerState> PlayerStateChanged;

    // The path direction after a corner of this kind: (-1, 0, 0) after a left corner,
    // (0, 0, 1) after a right one.
    static engine::Vec3 PathDirectionAfter(CornerType cornerType);
    // How far from its spiral's centre a drawing model is `dt` seconds after being `radius` out:
    // kDrawingOutwardSpeed farther, up to kDrawingMaxRadius. The rival draws by the same rule.
    static float DrawingRadiusAfter(float radius, float dt);

    Tarnwick::PlayerState GetPlayerState() const { return playerState_; }
    // Exactly (0, 0, 1) or (-1, 0, 0) once a turn has begun.
    const engine::Vec3& CurrentForwardDir() const { return currentForwardDir_; }
    float MovementSpeed() const { return movementSpeed_; }
    float CurrentOffset() const { return currentOffset_; }
    float PencilBodyXSize() const { return pencilBodyXSize_; }
    bool IsDisableTouch() const { return isDisableTouch_; }
    const engine::Vec3& PlayerUpDirection() const { return playerUpDirection_; }
    const PlayerParams& PlayerParamsConfig() const { return playerParamsConfig_; }
    bool IsActiveMagnetMode() const { return isActiveMagnetMode_; }
    bool IsActiveShieldMode() const { return isActiveShieldMode_; }
    // The pencil has burnt its whole body drawing at the finish.
    bool IsDoneDrawing() const { return isDoneDrawing_; }
    // Segments still to add (positive) or to remove (negative).
    int CurrentAddedBody() const { return currentAddedBody_; }
    // The body's segments: the nearest whole number to its local scale y.
    int BodySegmentCount() const;
    // The segments the pencil raced with at the finish: those it had when it touched the line,
    // then, once the drawing begins, those it drew with (segments still arriving during the
    // glide and the drawing included); 0 before the finish.
    int BodyAtFinish() const { return bodyAtFinish_; }
    // The pencil has touched the finish line; from then on the race decides the level.
    bool IsReachedFinishLine() const { return isReachedFinishLine_; }
    // The race at the finish has begun: both pencils burn their bodies from this frame on.
    bool IsDrawingAtFinish() const { return isDrawingAtFinish_; }
    // The body's length as it burns at the finish (fractional), its local scale y.
    float BodyLength() const;
    // The player has steered (dragged, or held an arrow key) since the level started.
    bool HasSteered() const { return hasSteered_; }
    // How far the pencil has run along the path since the level started.
    float DistanceRun() const { return distanceRun_; }

    // The pending segment change grows by `amount` (a pencil item gives 1); the body task
    // applies it over the following frames.
    void UpdatePencilBody(int amount);
    // A gate was passed: its sound, the floating amount over the pencil, and the change.
    void HandleCollectBooster(int boostUpAmount);
    void HandleCollectDetractor(int detractAmount);
    // Starts the mode unless it already runs (a second pick-up does not extend it).
    void ActiveMagnetMode();
    void ActiveShieldMode();
    // The pencil has lost its last segment: it dies, tumbles, and the level is told 1 s later.
    void PlayerDied();

    // This level's speeds; the in-game manager sets them before the level starts.
    void SetPlayerParams(const PlayerParams& playerParams) { playerParamsConfig_ = playerParams; }

    // TrackRunner
    engine::Vec3 RunnerPosition() const override;
    bool IsRunnerLiving() const override;
    // Starts the turn onto the corner's exit direction; steering is off until it is done.
    void OnCollideCornerPlatform(CornerPlatformController& corner) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetPlayerState(Tarnwick::PlayerState state);
    void IngameManager_IngameStateChanged(IngameState state);
    void PlayerLiving();
    void PlayerCompletedLevel();
    // A change of the body's local scale y by `segments`.
    void GrowBody(float segments);
    // The finish drawing runs: segments arriving now count in the race.
    bool IsRacing() const { return isDrawingAtFinish_ && !isDoneDrawing_; }

    // Step 6 of the update: the obstacle hit rule, then the finish test.
    void ProbeObstacles(const engine::Vec3& from, const engine::Vec3& to);
    // An obstacle cost a segment: the floating "-1" and the body's flash.
    void ShowObstacleHit();
    // The shield took an obstacle's hit: its pulse and sound, once per contact.
    void ShowShieldHit();
    void ProbeFinish(const engine::Vec3& from, const engine::Vec3& to);
    // After the move: counts the distance run with no ground under the pencil, and lets it fall
    // once that reaches kOffTrackFallDistance.
    void ProbeGround(const engine::Vec3& position, float distanceRun);

    // Reads this frame's drag from the pointer or the arrow keys and leans the model.
    void ReadDrag(float dt);
    void Lean(float dt);
    engine::Vec3 SideAxis() const;
    // Moves `position` sideways by this frame's drag, kept inside the steering strip.
    engine::Vec3 Steer(engine::Vec3 position, float dt) const;

    engine::FrameTask CRIncreaseMovementSpeed();
    engine::FrameTask CRTurnDirection(CornerType cornerType);
    engine::FrameTask CRAddPencilBody();
    // The last segment is gone: the pencil jumps, tumbles and 1 s later the level is told.
    engine::FrameTask CRDie();
    // The pencil ran off the track: it loses its body and dies as above.
    engine::FrameTask CRFallOffTrack();
    engine::FrameTask CRWaitAndResetCheckingObstacle();
    engine::FrameTask CRHandleActionsAfterRevived();
    engine::FrameTask CRHandleActionsReachedFinishLine();
    // The race is lost: the model jumps off and 1 s later the level is over.
    engine::FrameTask CRLoseFinish();
    engine::FrameTask CRCountDownMagnetMode();
    engine::FrameTask CRCountDownShieldMode();

    static inline engine::Ref<PlayerController> instance_;

    Tarnwick::PlayerState playerState_ = Tarnwick::PlayerState::Player_Prepare;
    PlayerParams playerParamsConfig_;
    engine::Vec3 currentForwardDir_ = engine::kVec3Forward;
    engine::Vec3 playerUpDirection_ = engine::kVec3Up;
    float mouseInputX_ = 0.0f;
    float dragAmount_ = 0.0f;
    float currentOffset_ = 0.0f;
    float movementSpeed_ = 0.0f;
    float pencilBodyXSize_ = 0.0f;
    int currentAddedBody_ = 0;
    bool isStopControl_ = true;
    bool isDisableTouch_ = false;
    bool isDoneCheckingObstacle_ = false;
    bool isActiveMagnetMode_ = false;
    bool isActiveShieldMode_ = false;
    bool isDoneDrawing_ = false;
    // Set once the finish probe hits; from then on the finish run decides the level.
    bool isReachedFinishLine_ = false;
    // Set when the finish drawing starts and kept after it ends (the HUD shows the race's end).
    bool isDrawingAtFinish_ = false;
    float distanceRun_ = 0.0f;
    bool hasSteered_ = false;
    int bodyAtFinish_ = 0;
    // How far the pencil has run since it last had ground under it, and where that was.
    float distanceOffTrack_ = 0.0f;
    engine::Vec3 lastGroundPosition_{0.0f};
    // The last death was a fall off the track: a revive starts from lastGroundPosition_.
    bool fellOffTrack_ = false;
};

}  // namespace Tarnwick
