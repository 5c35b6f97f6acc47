#pragma once

namespace engine {

// Where an ad network anchors its banner strip on the screen.
enum class BannerPosition {
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Center,
};

}  // namespace engine
