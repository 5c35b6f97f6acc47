/*
 * Checks how nested canvas groups fade what is drawn below them. The tests set alphas on groups,
 * redraw, and read the resulting alpha byte from the first vertex of the draw list, which is
 * compared with the product of the image's own alpha and those of the enabled groups above it. The
 * setter's clamping to the range 0 to 1 is checked separately.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Alpha sits in the top byte of the packed colour.
uint8_t AlphaOf(const Vertex2D& vertex) {
    return static_cast<uint8_t>(vertex.rgba >> 24);
}

TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject& canvas = MakeCanvas();
    RectTransform& outer = MakeElement(canvas, "outer", {0.5f, 0.5f}, {0, 0}, {800, 800});
    RectTransform& inner =
        MakeElement(outer.gameObject(), "inner", {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& leaf = MakeElement(inner.gameObject(), "leaf", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    leaf.gameObject().AddComponent<UiImage>().SetColor({1, 1, 1, 0.8f});

    struct AlphaCase {
        float outer, inner;
        int expected;  // of 255
    };
    // The leaf's own alpha of 0.8 is part of each expected byte: 0.8 x 255 = 204, halved by one
    // group to 102, and halved again by the second to 51.
    for (AlphaCase c : {AlphaCase{1, 1, 204}, AlphaCase{0.5f, 1, 102}, AlphaCase{0.5f, 0.5f, 51},
                        AlphaCase{1, 0.25f, 51}}) {
        outerGroup.SetAlpha(c.outer);
        innerGroup.SetAlpha(c.inner);
        const DrawList2D& drawn = Draw();
        ASSERT_EQ(drawn.Vertices().size(), 4u);
        EXPECT_EQ(AlphaOf(drawn.Vertices()[0]), c.expected) << c.outer << " x " << c.inner;
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf.gameObject()), c.outer * c.inner, 1e-6f);
    }

    outerGroup.SetAlpha(0);
    EXPECT_TRUE(Draw().Vertices().empty()) << "an invisible subtree adds nothing";
    innerGroup.SetAlpha(0.5f);
    outerGroup.SetAlpha(0.1f);
    // With the outer 0.1 left out, 0.5 x 0.8 x 255 = 102 remains.
    outerGroup.SetEnabled(false);
    EXPECT_EQ(AlphaOf(Draw().Vertices()[0]), 102) << "a disabled group does not count";
}

TEST_F(UiTest, CanvasGroupAlphaIsKeptBetweenZeroAndOne) {
    auto& group = CreateGameObject("group").AddComponent<CanvasGroup>();
    group.SetAlpha(1.7f);
    EXPECT_EQ(group.Alpha(), 1.0f);
    group.SetAlpha(-0.2f);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
}  // namespace uitest
