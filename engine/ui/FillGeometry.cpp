/*
 * Works out the shape of a partly filled image, as a rectangle or as a fan of points. LinearRect
 * finds the covered part in fractions of the rectangle and then scales it up. RadialPolygon sorts
 * the rectangle's corners by their angle from the start direction and keeps those the sweep has
 * passed, between two edge points found by casting rays from the centre.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

Vec2 OriginDirection(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Left:
            return {-1, 0};
        case FillOrigin::Right:
            return {1, 0};
        case FillOrigin::Bottom:
            return {0, -1};
        case FillOrigin::Top:
            break;
    }
    return {0, 1};
}

// The angle from `start` to `v` measured in the sweep's sense, in [0, 2 pi).
float SweepAngle(const Vec2& start, const Vec2& v, float sense) {
    // The atan2 of cross and dot product is a signed angle; a sense of -1 flips it for clockwise
    // sweeps, and a negative result moves up by a full turn. A corner 45 degrees clockwise of the
    // start is at 45 in a clockwise sweep and at 315 in the other.
    float counterClockwise = std::atan2(start.x * v.y - start.y * v.x, glm::dot(start, v));
    float angle = sense * counterClockwise;
    return angle < 0.0f ? angle + kTwoPi : angle;
}

Vec2 Turn(const Vec2& v, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where the ray from the centre along `direction` leaves a rectangle of half size `half`.
Vec2 EdgePoint(const Vec2& center, const Vec2& half, const Vec2& direction) {
    float tx = std::abs(direction.x) > 1e-7f ? half.x / std::abs(direction.x) : kInfinity;
    float ty = std::abs(direction.y) > 1e-7f ? half.y / std::abs(direction.y) : kInfinity;
    // The smaller factor belongs to the side the ray meets first. A near-zero component got
    // infinity above, so the other axis decides.
    return center + direction * std::min(tx, ty);
}

}  // namespace

UiRect FillGeometry::LinearRect(const UiRect& rect, FillMethod method, FillOrigin origin,
                                float amount, Vec2* fractionMin, Vec2* fractionMax) {
    amount = Clamp01(amount);
    Vec2 low{0, 0};
    Vec2 high{1, 1};
    if (method == FillMethod::Vertical) {
        if (origin == FillOrigin::Top) {
            low.y = 1 - amount;
        } else {
            high.y = amount;
        }
    } else if (origin == FillOrigin::Right) {
        low.x = 1 - amount;
    } else {
        high.x = amount;
    }
    *fractionMin = low;
    *fractionMax = high;
    return {rect.position + rect.size * low, rect.size * (high - low)};
}

int FillGeometry::RadialPolygon(const UiRect& rect, FillOrigin origin, bool clockwise, float amount,
                                Vec2 points[kMaxRadialPoints]) {
    amount = Clamp01(amount);
    if (amount <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return 0;
    }
    float sense = clockwise ? -1.0f : 1.0f;
    float sweep = amount * kTwoPi;
    Vec2 center = rect.Center();
    Vec2 half = rect.size * 0.5f;
    Vec2 start = OriginDirection(origin);

    struct Corner {
        float angle;
        Vec2 point;
    };
    Corner corners[4];
    const Vec2 offsets[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec2 point = center + half * offsets[i];
        corners[i] = {SweepAngle(start, point - center, sense), point};
    }
    std::sort(corners, corners + 4,
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    int count = 0;
    points[count++] = center;
    points[count++] = EdgePoint(center, half, start);
    for (const Corner& corner : corners) {
        // A quarter fill of a square keeps one corner (of 45, 135, 225 and 315 degrees), four
        // points in all; a full one keeps all four corners and reaches kMaxRadialPoints.
        if (corner.angle < sweep) {
            points[count++] = corner.point;
        }
    }
    points[count++] = EdgePoint(center, half, Turn(start, sense * sweep));
    return count;
}

}  // namespace engine
