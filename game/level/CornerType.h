#pragma once

namespace Tarnwick {

// The two kinds of corner platform: a left corner turns the path from +z to -x, a right corner
// from -x back to +z.
enum class CornerType : int { LEFT_CORNER, RIGHT_CORNER };

}  // namespace Tarnwick
