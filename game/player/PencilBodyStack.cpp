#include "game/player/PencilBodyStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tarnwick {

namespace {

// Below this the body counts as empty (and the counter-scale of a segment would blow up).
constexpr float kEmptyLength = 1e-4f;

}  // namespace

void PencilBodyStack::Awake() {
    // Made here, not in Start: the rival is woken and put away before the level's first frame,
    // but starts only once it is shown at the finish. Hidden until a layout shows them.
    while (static_cast<int>(listSegment_.size()) < preparedSegmentCount) {
        engine::MeshRenderer& segment = AddSegment();
        segment.gameObject().SetActive(false);
        listSegment_.push_back(&segment);
    }
}

void PencilBodyStack::Start() {
    Layout();
}

void PencilBodyStack::LateUpdate() {
    if (transform().LocalScale().y != laidLength_) {
        Layout();
    }
    TintParts();
}

void PencilBodyStack::TintParts() {
    if (segmentMaterial == nullptr) {
        return;
    }
    for (const TintedPart& part : tintedParts) {
        if (part.renderer != nullptr && part.renderer->material != nullptr) {
            part.renderer->material->SetColor(part.color * segmentMaterial->Color());
        }
    }
}

void PencilBodyStack::Layout() {
    const float length = transform().LocalScale().y;
    laidLength_ = length;
    const bool empty = length <= kEmptyLength;
    const int shown = empty ? 0 : static_cast<int>(std::ceil(length));
    while (static_cast<int>(listSegment_.size()) < shown) {
        listSegment_.push_back(&AddSegment());
    }
    for (int i = 0; i < static_cast<int>(listSegment_.size()); ++i) {
        engine::MeshRenderer* segment = listSegment_[i].Get();
        if (segment == nullptr) {
            continue;
        }
        engine::GameObject& object = segment->gameObject();
        object.SetActive(i < shown);
        if (i >= shown) {
            continue;
        }
        // The body's scale stretches its children by `length` along y: undo it, so a segment
        // keeps its height and the last one shows only the fraction left.
        const float fraction = std::min(1.0f, length - static_cast<float>(i));
        object.transform().SetLocalPosition(
            {0, (static_cast<float>(i) + 0.5f * fraction) * segmentHeight / length, 0});
        object.transform().SetLocalScale({1, fraction / length, 1});
    }
    TintParts();
    const float bodyTop = transform().LocalPosition().y + std::max(length, 0.0f) * segmentHeight;
    if (capTrans != nullptr) {
        const engine::Vec3 cap = capTrans->LocalPosition();
        capTrans->SetLocalPosition({cap.x, bodyTop, cap.z});
    }
    if (wrapTrans != nullptr) {
        // A little over half the height, so the round ends clear the tip and the eraser.
        const float halfHeight = 0.5f * (bodyTop + capHeight);
        wrapTrans->SetLocalPosition({0, halfHeight, 0});
        wrapTrans->SetLocalScale({wrapRadius, halfHeight + 0.3f, wrapRadius});
    }
}

engine::MeshRenderer& PencilBodyStack::AddSegment() {
    engine::GameObject& object = engine::CreateGameObject("Segment", &transform());
    object.SetLayer(gameObject().Layer());
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    if (!segmentMeshes.empty()) {
        renderer.mesh = segmentMeshes[listSegment_.size() % segmentMeshes.size()];
    }
    renderer.material = segmentMaterial;
    return renderer;
}

}  // namespace Tarnwick
