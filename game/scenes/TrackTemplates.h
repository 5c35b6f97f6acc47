#pragma once

#include "engine/core/Template.h"
#include "game/level/CornerType.h"

namespace Tarnwick {

// The pieces the path is built of, as the track builder places them. Every piece's origin is
// on its top surface, at the height the pencil runs at; all are light, softly rounded slabs
// with a darker band under their edge, carrying a box collider on TrackLayers::kTrack.
struct TrackTemplates {
    // A straight platform: origin at its centre, 10 wide and 24 long, room for its three groups
    // of pieces (up to 11 units either way along the path, 2.5 across) with a margin.
    static constexpr float kPlatformWidth = 10.0f;
    static constexpr float kPlatformLength = 24.0f;
    // A corner: a square as wide as a platform, origin on its entry edge; its exit point
    // ("NextPlatformPoint") is on the left or right edge, facing the new direction.
    static constexpr float kCornerSize = kPlatformWidth;
    // The finish: origin on its entry edge, checkered, with a finish line and an arch across
    // it, a trigger on TrackLayers::kFinish at the line and the "FinishPoint" the pencil
    // glides to; the rival, 23 units beyond the origin, stands on it too.
    static constexpr float kFinishLength = 30.0f;
    static constexpr float kFinishLineDistance = 2.0f;
    static constexpr float kFinishPointDistance = 9.0f;

    // The straight platform, with its PlatformController.
    static engine::Template Platform();
    // The corner of this kind, with its CornerPlatformController (player layer mask set).
    static engine::Template Corner(CornerType cornerType);
    // The one finish platform of a level; its clones come out inactive.
    static engine::Template FinishPlatform();
};

}  // namespace Tarnwick
