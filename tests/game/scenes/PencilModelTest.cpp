/*
 * Builds one pencil with AddPencilModel in a test scene and checks its surface. One test reads the
 * segments' mesh vertices to show that the skin runs on across the joints; the other recolours the
 * body's material and follows the parts listed in PencilBodyStack. The fixture keeps the body and
 * its material for both, and they are set by the end of SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PencilBodyStack.h"
#include "game/scenes/PencilModel.h"

namespace Tarnwick {

namespace {

// The skin tile's height along the body.
constexpr float kTileHeight = PencilModel::kSkinSlices * PencilModel::kSegmentHeight;

// The fractional part, in [0, 1).
float Wrapped(float value) {
    return value - std::floor(value);
}

class PencilModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_.RegisterScene("Pencil", [this] {
            engine::GameObject& root = engine::CreateGameObject("Pencil");
            bodyMaterial_ = engine::Material::Lit({1, 1, 1, 1});
            body_ = &AddPencilModel(root.transform(), bodyMaterial_, kSegments);
        });
        harness_.LoadScene("Pencil");
        harness_.Step();
    }

    PencilBodyStack& Stack() { return *body_->GetComponent<PencilBodyStack>(); }

    // Three segments more than the skin has slices, so the stack runs past the end of one tile and
    // its repeat is tested too.
    static constexpr int kSegments = PencilModel::kSkinSlices + 3;
    engine::Harness harness_;
    std::shared_ptr<engine::Material> bodyMaterial_;
    engine::GameObject* body_ = nullptr;
};

TEST_F(PencilModelTest, TheSkinRunsOnFromSegmentToSegmentAndWrapsOnceRound) {
    int segments = 0;
    float firstPhase = -1;
    for (engine::Transform* child : body_->transform().Children()) {
        if (child->gameObject().Name() != "Segment") {
            continue;
        }
        ++segments;
        SCOPED_TRACE(segments);
        const auto& mesh = *child->gameObject().GetComponent<engine::MeshRenderer>()->mesh;
        // The segment's centre above the body's foot (the body's scale y is kSegments).
        const float centre = child->LocalPosition().y * kSegments;
        float minU = 1;
        float maxU = 0;
        for (const engine::MeshVertex& vertex : mesh.Vertices()) {
            if (vertex.normal.y != 0.0f) {
                continue;
            }
            // Measured on the body, the texture's v falls steadily with height, one tile per
            // kTileHeight, whichever segment the vertex belongs to.
            const float height = centre + vertex.position.y;
            // Adding the height in tiles cancels the fall of v: half a tile further up, v is 0.5
            // lower and the sum is the same.
            const float phase = Wrapped(vertex.uv.y + height / kTileHeight);
            if (firstPhase < 0) {
                firstPhase = phase;
            }
            // Phases lie on a circle, so the difference is moved to the middle of the range before
            // comparing. With 0.0002 first and 0.9995 now, the plain difference is 0.9993, but the
            // shifted one wraps to 0.4993 and passes.
            EXPECT_NEAR(Wrapped(phase - firstPhase + 0.5f), 0.5f, 1e-3f) << "at height " << height;
            minU = std::min(minU, vertex.uv.x);
            maxU = std::max(maxU, vertex.uv.x);
        }
        EXPECT_FLOAT_EQ(minU, 0.0f);
        EXPECT_FLOAT_EQ(maxU, 1.0f);
    }
    EXPECT_EQ(segments, kSegments);
}

TEST_F(PencilModelTest, TheTipBandAndEraserTakeTheBodysTint) {
    TintWithBody(*body_);
    ASSERT_FALSE(Stack().tintedParts.empty());
    for (const PencilBodyStack::TintedPart& part : Stack().tintedParts) {
        EXPECT_EQ(part.renderer->material->Color(), part.color)
            << "an untinted body leaves the parts as they are";
    }
    // White comes second: the parts must return to their own colours, which fails if each tint is
    // multiplied onto the last.
    for (const engine::Vec4 tint :
         {engine::Vec4{0.23f, 0.23f, 0.27f, 1}, engine::Vec4{1, 1, 1, 1}}) {
        bodyMaterial_->SetColor(tint);
        harness_.Step();
        for (const PencilBodyStack::TintedPart& part : Stack().tintedParts) {
            EXPECT_EQ(part.renderer->material->Color(), part.color * tint);
        }
    }
}

}  // namespace

}  // namespace Tarnwick
