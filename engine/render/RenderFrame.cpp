/*
 * Counts a frame's draw calls: three batches, a ground layer and two overlay commands give 1 + 3 +
 * 1 + 2 = 7.
 */
#include "engine/render/RenderFrame.h"

#include "engine/render/DrawList2D.h"

namespace engine {

int RenderFrame::DrawCalls() const {
    int calls = 1 + static_cast<int>(opaqueBatches.size() + transparentBatches.size());
    if (!groundIndices.empty()) {
        ++calls;
    }
    if (overlay) {
        calls += static_cast<int>(overlay->Commands().size());
    }
    return calls;
}

}  // namespace engine
