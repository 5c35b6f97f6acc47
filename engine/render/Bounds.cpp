#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

// The extents of the turned box are the absolute matrix times the extents (Arvo's method).
Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) {
        return {};
    }
    Vec3 center = Vec3(matrix * Vec4(Center(), 1.0f));
    Vec3 extents = Extents();
    Vec3 turned{0, 0, 0};
    for (int column = 0; column < 3; ++column) {
        turned += glm::abs(Vec3(matrix[column])) * extents[column];
    }
    return {center - turned, center + turned};
}

}  // namespace engine
