/*
 * Builds the elements of the screens out of game objects and UI components, and hands back a
 * reference to the part a caller goes on to adjust. The pieces stack: Element makes a named child
 * with a rectangle, Group and Fill place it, and Panel and Label put an image or a text on it.
 * Buttons, bars, counters and pop-ups are then put together from those, so a change to Panel or
 * Label reaches nearly every screen. Nothing is remembered between calls, and no click handlers
 * are attached here: the caller subscribes to the buttons it gets back.
 */
#include "game/scenes/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Tarnwick {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

// Shared by Panel and IconButton, so that cards and buttons differ in the offset and size of their
// shadow but not in its tint.
constexpr Vec4 kShadowColor{0.08f, 0.1f, 0.25f, 0.28f};

// WCAG 2's relative luminance.
float Luminance(const Vec4& color) {
    // Undoes the sRGB curve for a channel in 0..1, with the straight piece near black; a channel
    // of 0.5 comes out at about 0.21.
    auto linear = [](float channel) {
        return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so white gives 1 and black 0, which the 1.05 in ContentColorOn
    // relies on. Alpha plays no part.
    return 0.2126f * linear(color.x) + 0.7152f * linear(color.y) + 0.0722f * linear(color.z);
}

// Where a captioned button's icon sits: in the round end at its left.
float IconX(const Vec2& size) {
    // Measured from the button's centre. A 620 x 200 button gives -310 + 120 = -190, which is 120
    // in from the left edge and a little inward of the round end's own centre at 100.
    return -size.x * 0.5f + std::min(size.x, size.y) * 0.6f;
}

// The rectangle comes back unplaced: the caller has to stretch it, place it or fit it to the safe
// area.
RectTransform& Element(engine::Transform& parent, const std::string& name) {
    GameObject& object = engine::CreateGameObject(name, &parent);
    return object.AddComponent<RectTransform>();
}

}  // namespace

// Works on the object it is given instead of making a child, as the other builders do.
RectTransform& ScreenKit::ViewRoot(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.Stretch();
    return rect;
}

RectTransform& ScreenKit::SafeArea(engine::Transform& view) {
    RectTransform& safe = Element(view, "Safe Area");
    safe.SetFitsSafeArea(true);
    return safe;
}

RectTransform& ScreenKit::Group(engine::Transform& parent, const std::string& name,
                                const Vec2& anchor, const Vec2& position, const Vec2& size) {
    RectTransform& rect = Element(parent, name);
    rect.Place(anchor, position, size);
    return rect;
}

RectTransform& ScreenKit::Fill(engine::Transform& parent, const std::string& name, float margin) {
    RectTransform& rect = Element(parent, name);
    rect.Stretch(margin);
    return rect;
}

engine::UiImage& ScreenKit::Backdrop(engine::Transform& parent, const Vec4& top,
                                     const Vec4& bottom) {
    constexpr int kRows = 64;
    std::vector<uint8_t> pixels;
    pixels.reserve(kRows * 4);
    for (int row = 0; row < kRows; ++row) {
        // Dividing by kRows - 1 makes the ends exact: row 0 has share 0 and is `top`, row 63 has
        // share 1 and is `bottom`.
        const float share = static_cast<float>(row) / (kRows - 1);
        for (int channel = 0; channel < 4; ++channel) {
            const float value = top[channel] + (bottom[channel] - top[channel]) * share;
            // Rounded, not cut off, after clamping to the range of a byte: 0.58 * 255 = 147.9 is
            // stored as 148.
            pixels.push_back(static_cast<uint8_t>(std::lround(engine::Clamp01(value) * 255.0f)));
        }
    }
    auto& image = Fill(parent, "Backdrop").gameObject().AddComponent<engine::UiImage>();
    // One pixel of width is enough, because the colour changes only from row to row and the image
    // is stretched over its parent.
    image.SetTexture(engine::Texture::FromPixels(1, kRows, std::move(pixels)));
    image.SetRaycastTarget(false);
    return image;
}

engine::UiImage& ScreenKit::Shade(engine::Transform& parent) {
    // Unlike Backdrop, this leaves the image's raycast setting as the component has it. Turning it
    // off would let presses through to whatever lies behind a pop-up.
    auto& image = Fill(parent, "Shade").gameObject().AddComponent<engine::UiImage>();
    image.SetColor(kShade);
    return image;
}

engine::UiImage& ScreenKit::Panel(engine::Transform& parent, const std::string& name,
                                  const Vec2& anchor, const Vec2& position, const Vec2& size,
                                  const Vec4& color, float radius) {
    // For a pill or a disc, callers pass half the height as `radius`, as CoinCounter does with 100
    // and 50.
    RectTransform& rect = Group(parent, name, anchor, position, size);
    auto& image = rect.gameObject().AddComponent<engine::UiImage>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetShadow(kShadowColor, {0, -12}, 28);
    return image;
}

engine::Text& ScreenKit::Label(engine::Transform& parent, const std::string& name,
                               const std::string& text, float fontSize, const Vec2& anchor,
                               const Vec2& position, const Vec2& size, const Vec4& color) {
    RectTransform& rect = Group(parent, name, anchor, position, size);
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetShrinkToFit(true);
    // A label often lies on a button, and must leave the press to the button's face beneath it.
    label.SetRaycastTarget(false);
    return label;
}

Vec4 ScreenKit::ContentColorOn(const Vec4& fill) {
    // The WCAG contrast ratio against white, whose luminance is 1: (1 + 0.05) / (L + 0.05). It
    // reaches 3 when L is 0.30 or less. kGold has L of about 0.64, so the ratio is about 1.5 and
    // kInk is chosen.
    const float whiteContrast = 1.05f / (Luminance(fill) + 0.05f);
    return whiteContrast >= 3.0f ? kWhite : kInk;
}

engine::Text& ScreenKit::Title(engine::Transform& parent, const std::string& name,
                               const std::string& text, float fontSize, const Vec2& anchor,
                               const Vec2& position, const Vec2& size) {
    engine::Text& title = Label(parent, name, text, fontSize, anchor, position, size, kWhite);
    // The outline grows with the text: a size of 100 gives offsets of 3 and -3.
    title.SetEffect(engine::Text::Effect::Outline, kInk, {fontSize * 0.03f, -fontSize * 0.03f});
    return title;
}

engine::Button& ScreenKit::IconButton(engine::Transform& parent, const std::string& name,
                                      const std::string& icon, const std::string& caption,
                                      const Vec4& color, const Vec2& anchor, const Vec2& position,
                                      const Vec2& size) {
    // The shorter side sets the corner radius, the icon and the caption alike, so a button keeps
    // its proportions at any size.
    const float height = std::min(size.x, size.y);
    engine::UiImage& face = Panel(parent, name, anchor, position, size, color, height * 0.5f);
    // Replaces the larger shadow that Panel has just set.
    face.SetShadow(kShadowColor, {0, -10}, 18);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    engine::Transform& inside = face.transform();
    const float iconSize = height * 0.5f;
    const Vec4 content = ContentColorOn(color);
    // Without a caption the icon is centred and gets the whole face as its box. Returning here
    // also keeps the division by the caption's length below away from zero.
    if (caption.empty()) {
        Label(inside, "Icon", icon, iconSize, {0.5f, 0.5f}, {0, 0}, size, content)
            .SetEffect(engine::Text::Effect::Shadow, {0, 0, 0, 0.18f}, {0, -3});
        return button;
    }
    // Long captions shrink to stay clear of the icon (a capital is about 0.7 em wide).
    const float captionWidth = size.x - height * 1.2f;
    // The smaller of two limits wins. "REVIVE" on 620 x 200 could be 380 / 4.2 = 90, so the
    // height's 84 holds; "NO THANKS" on 520 x 140 is cut from 58.8 to 352 / 6.3 = 55.9. The length
    // is counted in bytes, so letters outside ASCII make the text smaller than they need.
    const float captionSize =
        std::min(height * 0.42f, captionWidth / (0.7f * static_cast<float>(caption.size())));
    Label(inside, "Icon", icon, iconSize, {0.5f, 0.5f}, {IconX(size), 0}, {height, height},
          content);
    // The shift of 0.3 heights makes the box start 0.9 heights from the left edge, past the icon,
    // and end 0.3 heights before the right one. A captioned button must therefore be wider than
    // 1.2 times its height.
    Label(inside, "Caption", caption, captionSize, {0.5f, 0.5f}, {height * 0.3f, 0},
          {captionWidth, height}, content)
        .SetEffect(engine::Text::Effect::Shadow, {0, 0, 0, 0.18f}, {0, -3});
    return button;
}

engine::Button& ScreenKit::VideoButton(engine::Transform& parent, const std::string& name,
                                       const std::string& caption, const Vec4& color,
                                       const Vec2& anchor, const Vec2& position, const Vec2& size) {
    // The icon text is left empty because the little screen below takes its place.
    engine::Button& button = IconButton(parent, name, "", caption, color, anchor, position, size);
    const float height = std::min(size.x, size.y);
    const Vec2 screenSize{height * 0.6f, height * 0.44f};
    // Has to match where IconButton would put its icon, or the caption's box would overlap the
    // screen. On 620 x 200 the screen spans -250 to -130, and the caption's box starts at -130.
    const Vec2 place{caption.empty() ? 0.0f : IconX(size), 0};
    engine::UiImage& screen =
        Panel(button.transform(), "Video", {0.5f, 0.5f}, place, screenSize, kWhite, height * 0.09f);
    screen.SetShadow({0, 0, 0, 0.15f}, {0, -4}, 8);
    // Lets a press on the little screen reach the button's face.
    screen.SetRaycastTarget(false);
    // In kInk: the sign is small, and most button colours are too light on white for it.
    Label(screen.transform(), "Play", "\u25B6", height * 0.26f, {0.5f, 0.5f}, {height * 0.02f, 0},
          screenSize, kInk);
    return button;
}

engine::UiImage& ScreenKit::Bar(engine::Transform& parent, const std::string& name,
                                const Vec2& anchor, const Vec2& position, const Vec2& size,
                                const Vec4& fillColor) {
    engine::UiImage& track =
        Panel(parent, name, anchor, position, size, {0.2f, 0.22f, 0.4f, 0.35f}, size.y * 0.5f);
    track.SetRaycastTarget(false);
    RectTransform& fillRect = Fill(track.transform(), "Fill", 8);
    auto& fill = fillRect.gameObject().AddComponent<engine::UiImage>();
    fill.SetColor(fillColor);
    // The fill is inset by 8, so its radius is 8 smaller to keep both curves concentric: a bar 60
    // high has radii of 30 and 22. The bar has to be higher than 16 for the fill to have any
    // height.
    fill.SetCornerRadius(size.y * 0.5f - 8);
    fill.SetFilled(true);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::FillOrigin::Left);
    fill.SetRaycastTarget(false);
    return fill;
}

RectTransform& ScreenKit::Sunburst(engine::Transform& parent, const std::string& name,
                                   const Vec2& anchor, const Vec2& position, float diameter,
                                   const Vec4& color) {
    constexpr int kRays = 8;
    RectTransform& group = Group(parent, name, anchor, position, {diameter, diameter});
    for (int i = 0; i < kRays; ++i) {
        RectTransform& ray =
            Group(group.transform(), "Ray", {0.5f, 0.5f}, {0, 0}, {diameter * 0.11f, diameter});
        // Each bar runs through the centre and shows as two opposite rays, so 8 bars at steps of
        // 22.5 degrees make 16 rays. Spreading them over 360 degrees would lay the second four on
        // top of the first.
        ray.SetLocalRotationZ(180.0f / kRays * static_cast<float>(i));
        auto& image = ray.gameObject().AddComponent<engine::UiImage>();
        image.SetColor(color);
        image.SetCornerRadius(diameter * 0.015f);
        image.SetRaycastTarget(false);
    }
    return group;
}

ScreenKit::PopUpParts ScreenKit::PopUp(engine::Transform& view, const std::string& name,
                                       const std::string& title, const PopUpButton& yes,
                                       const PopUpButton& no) {
    RectTransform& root = Fill(view, name);
    Shade(root.transform());
    engine::UiImage& card =
        Panel(SafeArea(root.transform()).transform(), "Card", {0.5f, 0.5f}, {0, 60}, {860, 500});
    engine::Transform& inside = card.transform();
    Label(inside, "Title", title, 84, {0.5f, 1.0f}, {0, -120}, {780, 130})
        .SetEffect(engine::Text::Effect::Shadow, {0.1f, 0.1f, 0.3f, 0.15f}, {0, -5});
    // In the card of 860, buttons of 380 centred at -200 and 200 leave a gap of 20 between them
    // and 40 at each side.
    const Vec2 size{380, 140};
    PopUpParts parts;
    parts.root = &root;
    parts.yes = &IconButton(inside, "Yes Button", yes.icon, yes.caption, yes.color, {0.5f, 0.0f},
                            {-200, 130}, size);
    parts.no = &IconButton(inside, "No Button", no.icon, no.caption, no.color, {0.5f, 0.0f},
                           {200, 130}, size);
    // Switched off at the root once everything is built, so activating `parts.root` is all it
    // takes to show the pop-up.
    root.gameObject().SetActive(false);
    return parts;
}

engine::Text& ScreenKit::CoinCounter(engine::Transform& parent, const std::string& name,
                                     const Vec2& anchor, const Vec2& position, float width) {
    engine::UiImage& pill =
        Panel(parent, name, anchor, position, {width, 100}, {1, 1, 1, 0.85f}, 50);
    pill.SetRaycastTarget(false);
    // The coin's centre is the centre of the pill's round end, and its right edge is 86 from the
    // left. The amount's box starts at 107 and stops 23 short of the right edge at any width, so
    // `width` must exceed 130.
    engine::UiImage& coin =
        Panel(pill.transform(), "Coin", {0, 0.5f}, {50, 0}, {72, 72}, kGold, 36);
    coin.SetRaycastTarget(false);
    // Between the coin and the pill's round end, with a gap on either side for large amounts.
    return Label(pill.transform(), "Amount", "0", 52, {0.5f, 0.5f}, {42, 0}, {width - 130, 90});
}

}  // namespace Tarnwick
