#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/track/ItemType.h"

namespace Tarnwick {

class BotFinger;
class PlayerController;

// The autoplay bot's hands in a level: while the pencil runs, it reads the pieces ahead on the
// current straight from the pools (items, gates, obstacles), scores a row of lanes across the
// steering strip and drags the finger towards the best one, as a player's finger would.
//
// A lane earns what it would pick up (pencils and boosters most, as the body wins the finish;
// then shields, magnets and coins) and loses what it would run into: detractors, and obstacles,
// which it finds with box queries down the lane against the pencil's obstacle layers, so
// moving and turning obstacles are seen where they are now, frame after frame. Nearer pieces
// count more. It acts once a frame, after its last Update (a long frame runs several update
// steps), so it sees the pencil where this frame left it; the finger's move reaches the game in
// the next frame.
//
// A level paused behind its back (the game shows the pause when it comes back from a full-screen
// ad, as from the background: an interstitial still due from the last level can show once the
// next one plays) is resumed with the pause's RESUME button.
//
// What it plays for can be changed (a screenshot tour wants the power-up panels, and a pencil
// that dies): see Aim.
class IngameBot : public engine::Component {
public:
    enum class Aim {
        Win,       // the finish with the longest body
        PowerUps,  // magnets and shields above all, else as Win
        Crash,     // into obstacles and detractors, away from what lengthens or shields
    };

    static constexpr int kLaneCount = 17;
    // How far ahead along the path pieces are read.
    static constexpr float kLookAhead = 26.0f;
    // How far down a lane obstacles are looked for, in slices of kSliceLength.
    static constexpr int kSliceCount = 5;
    static constexpr float kSliceLength = 2.5f;
    // The farthest a finger moves in one frame, in pixels.
    static constexpr float kMaxFingerStep = 60.0f;

    BotFinger* finger = nullptr;
    Aim aim = Aim::Win;

protected:
    void LateUpdate() override;

private:
    // The path's frame at the pencil: forward along the straight, side towards its right.
    struct Frame {
        engine::Vec3 position{0.0f};
        engine::Vec3 forward{0.0f};
        engine::Vec3 side{0.0f};
        float lane = 0.0f;  // the pencil's sideways coordinate
        float pencilHalfWidth = 0.0f;
    };

    static Frame FrameOf(const PlayerController& player);
    // What picking up an item of `type` is worth to the aim now.
    float ItemValue(ItemType type, const PlayerController& player) const;
    void ScoreItems(const Frame& frame, const PlayerController& player);
    void ScoreGates(const Frame& frame);
    void ScoreObstacles(const Frame& frame, const PlayerController& player);
    // Adds `value` x nearness to every lane within `reach` of `lane`.
    void AddToLanes(float lane, float reach, float value, float distance);
    // True when a piece at `position` facing `forward` lies ahead on the current straight;
    // `distance` is how far ahead.
    static bool Ahead(const Frame& frame, const engine::Vec3& position, const engine::Vec3& forward,
                      float& distance);
    float BestLane() const;
    // Taps RESUME on the pause when the HUD shows it; true while the level is paused.
    bool Resume();
    void SteerTowards(float lane, const Frame& frame, const PlayerController& player);

    std::array<float, kLaneCount> lanes_{};
    std::array<float, kLaneCount> scores_{};
    bool steering_ = false;  // the finger is down for steering
    int resumeWait_ = 0;     // frames left before RESUME is tapped again
};

}  // namespace Tarnwick
