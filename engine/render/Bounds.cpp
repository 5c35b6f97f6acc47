#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

// The extents of the turned box are the absolute matrix times the extents (Arvo's method).
Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) {
        return {};
    }
    // The centre moved: matrix * (centre, 1), summed in glm's order, (x + y) + (z + w), over
    // the three rows that matter only.
    const Vec3 c = Center();
    const Vec3 center =
        (Vec3(matrix[0]) * c.x + Vec3(matrix[1]) * c.y) + (Vec3(matrix[2]) * c.z + Vec3(matrix[3]));
    Vec3 extents = Extents();
    Vec3 turned{0, 0, 0};
    for (int column = 0; column < 3; ++column) {
        turned += glm::abs(Vec3(matrix[column])) * extents[column];
    }
    return {center - turned, center + turned};
}

}  // namespace engine
