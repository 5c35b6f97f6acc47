#pragma once

#include "engine/core/Math.h"

namespace Tarnwick {

// How far the player must be past a piece of track before the piece goes back to its pool.
inline constexpr float kPlatformPassedDistance = 25.0f;  // platforms and corners
inline constexpr float kPiecePassedDistance = 15.0f;     // items, gates and obstacles

// The passed test: the piece is behind the player when the player lies ahead of it along the
// piece's forward axis (a dot product above 0) and more than `threshold` away from it.
inline bool IsPassed(const engine::Vec3& piecePosition, const engine::Vec3& pieceForward,
                     const engine::Vec3& playerPosition, float threshold) {
    const engine::Vec3 d = playerPosition - piecePosition;
    return engine::Dot(pieceForward, d) > 0.0f && engine::Length(d) > threshold;
}

}  // namespace Tarnwick
