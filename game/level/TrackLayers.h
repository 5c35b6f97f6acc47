#pragma once

#include <cstdint>

namespace Tarnwick {

// The physics layers of the "Ingame" scene. Pieces of track look for the player on kPlayer;
// the player looks for obstacles on kObstacle and for the finish trigger on kFinish; the
// ground a falling pencil lands on is kTrack.
struct TrackLayers {
    static constexpr int kTrack = 8;
    static constexpr int kPlayer = 9;
    static constexpr int kObstacle = 10;
    static constexpr int kFinish = 11;

    static constexpr uint32_t Mask(int layer) { return 1u << layer; }
};

}  // namespace Tarnwick
