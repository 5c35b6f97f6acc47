#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct ColorVertex;

// The line an object draws as it moves: a ribbon through the points its object passed, lying
// flat on the ground (the ribbon is horizontal at each point's height). Each point lives `time`
// seconds of scaled time; the ribbon goes from `startColor` at the object to `endColor` at its
// oldest point.
class TrailRenderer : public Component {
public:
    // Adds points while set; with it off the line stays and ages out.
    bool emitting = true;
    // Seconds a point stays.
    float time = 5.0f;
    Vec4 startColor{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 1};
    float width = 0.3f;
    // A new point is laid once the object is this far from the last one.
    float minVertexDistance = 0.1f;
    // How far above its points the ribbon lies, so it shows on the floor it is drawn on.
    float lift = 0.01f;

    struct Point {
        Vec3 position;
        float birthTime;
    };

    // Removes every point.
    void Clear();
    int PositionCount() const { return static_cast<int>(points_.size()); }
    const std::vector<Point>& Points() const { return points_; }

    // Appends the ribbon's triangles (two a point) to a vertex and index list.
    void AppendRibbon(std::vector<ColorVertex>& vertices, std::vector<uint32_t>& indices) const;

    static const std::vector<TrailRenderer*>& All();

protected:
    // Makes room for the points of a long line, so drawing one does not grow the list.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void DropExpiredPoints(float now);
    void Record(float now);

    std::vector<Point> points_;
    // The newest point follows the object until it has gone `minVertexDistance` from the one
    // before; then it stays and a new newest point starts.
    bool headFollows_ = false;
};

}  // namespace engine
