#pragma once

#include <vector>

namespace engine {

class DrawList2D;

// Something that draws 2D over the 3D scene each frame: a UI canvas, the ad overlay. The
// renderer asks every registered source, lowest order first, to add its shapes to the frame's
// draw list after the 3D scene is drawn.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void BuildOverlay(DrawList2D& list) = 0;
    // Painting order among sources: higher draws later, on top.
    virtual int OverlayOrder() const { return 0; }
};

void AddOverlaySource(OverlaySource& source);
void RemoveOverlaySource(OverlaySource& source);
// The registered sources, sorted by order (stable for equal orders).
const std::vector<OverlaySource*>& OverlaySources();

}  // namespace engine
