#pragma once

#include "engine/core/Component.h"

namespace engine {

// Stacks the active children of its object from the top down, in child order: each child with
// a RectTransform is stretched across the object's width less `padding` on both sides, keeps its
// own height, and sits `spacing` below the one before (`padding` above the first). Inactive
// children take no room.
//
// With `fitHeight`, the object's own height becomes the stack's, `padding` below the last child
// included, so a ScrollRect knows how far its content scrolls; the object must then be anchored
// at one height of its parent (equal anchor y), as a ScrollRect's content is.
//
// The stack is arranged in LateUpdate, so children added or shown during a frame are in place
// when the frame is drawn; Arrange() does it at once.
class VerticalLayout : public Component {
public:
    float spacing = 0.0f;
    float padding = 0.0f;
    bool fitHeight = true;

    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
