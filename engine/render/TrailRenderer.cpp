#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// A trail lays a point a frame at most. The room it makes when it wakes, so that it does not
// grow the list while it draws: 17 s of points at 60 frames a second (the game's trails, the
// spirals drawn at the finish included, hold about 500 at most).
constexpr std::size_t kReservedPoints = 1024;

EnabledList<TrailRenderer>& Registry() {
    static EnabledList<TrailRenderer> list;
    return list;
}

// Across the path at a point: horizontal and at right angles to the way the line runs there.
Vec3 SideOf(const Vec3& along, const Vec3& previous) {
    Vec3 flat{along.x, 0, along.z};
    if (glm::dot(flat, flat) < 1e-10f) {
        return previous;
    }
    flat = glm::normalize(flat);
    return {flat.z, 0, -flat.x};
}

}  // namespace

void TrailRenderer::Clear() {
    points_.clear();
    headFollows_ = false;
}

const std::vector<TrailRenderer*>& TrailRenderer::All() {
    return Registry().Items();
}

void TrailRenderer::Awake() {
    points_.reserve(kReservedPoints);
}

void TrailRenderer::OnEnable() {
    Registry().Add(this);
}

void TrailRenderer::OnDisable() {
    Registry().Remove(this);
}

void TrailRenderer::LateUpdate() {
    float now = Time::TimeSinceStart();
    DropExpiredPoints(now);
    if (emitting) {
        Record(now);
    } else {
        headFollows_ = false;
    }
}

void TrailRenderer::DropExpiredPoints(float now) {
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& point) { return now - point.birthTime <= time; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::Record(float now) {
    Vec3 position = transform().Position();
    if (points_.empty() || !headFollows_) {
        points_.push_back({position, now});
        headFollows_ = true;
        return;
    }
    if (points_.size() == 1) {
        if (Distance(points_.back().position, position) >= minVertexDistance) {
            points_.push_back({position, now});
        }
        return;
    }
    points_.back() = {position, now};
    if (Distance(points_[points_.size() - 2].position, position) >= minVertexDistance) {
        points_.push_back({position, now});
    }
}

void TrailRenderer::AppendRibbon(std::vector<ColorVertex>& vertices,
                                 std::vector<uint32_t>& indices) const {
    if (points_.size() < 2) {
        return;
    }
    float now = Time::TimeSinceStart();
    float halfWidth = width * 0.5f;
    Vec3 side{1, 0, 0};
    auto first = static_cast<uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vec3& before = points_[i > 0 ? i - 1 : i].position;
        const Vec3& after = points_[i + 1 < points_.size() ? i + 1 : i].position;
        side = SideOf(after - before, side);
        float age = time > 0.0f ? (now - points_[i].birthTime) / time : 1.0f;
        uint32_t rgba = DrawList2D::PackColor(Lerp(startColor, endColor, age));
        Vec3 center = points_[i].position + Vec3(0, lift, 0);
        vertices.push_back({center - side * halfWidth, rgba});
        vertices.push_back({center + side * halfWidth, rgba});
    }
    for (uint32_t i = 0; i + 1 < points_.size(); ++i) {
        uint32_t a = first + i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine
