/*
 * Places the active RectTransform children in one downward pass, with a running offset that
 * finally gives the object's own height.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayout::Arrange() {
    float top = padding;
    bool first = true;
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect || !object.ActiveSelf()) {
            continue;
        }
        if (!first) {
            top += spacing;
        }
        first = false;
        // Anchored on the top edge, the size delta's y is the child's height.
        const float height = rect->SizeDelta().y;
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        // The parent's y grows upward, so offsets are negated: with padding 10, spacing 5 and
        // heights 20 and 30, the tops sit at -10 and -35 and the fitted height is 75.
        rect->SetAnchoredPosition({0, -top});
        rect->SetSizeDelta({-2 * padding, height});
        top += height;
    }
    if (fitHeight) {
        if (auto* own = gameObject().GetComponent<RectTransform>()) {
            own->SetSizeDelta({own->SizeDelta().x, top + padding});
        }
    }
}

}  // namespace engine
