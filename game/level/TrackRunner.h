#pragma once

#include "engine/core/Math.h"

namespace Tarnwick {

class CornerPlatformController;

// What the pieces of the path need of the player pencil that runs along it. The player's
// controller implements it and is handed to the TrackBuilder, which passes it to every
// platform and corner it lays.
class TrackRunner {
public:
    virtual ~TrackRunner() = default;

    // The pencil's world position, the one the passed tests measure from.
    virtual engine::Vec3 RunnerPosition() const = 0;
    // True while the pencil's state is Player_Living: only then do platforms ask for the next
    // piece and free themselves.
    virtual bool IsRunnerLiving() const = 0;
    // A corner saw the pencil cross its entry, once per placement; the pencil turns.
    virtual void OnCollideCornerPlatform(CornerPlatformController& corner) = 0;
};

}  // namespace Tarnwick
