#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/IngameViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;
using engine::UiImage;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kMagnetRed{0.93f, 0.27f, 0.3f, 1.0f};
constexpr Vec4 kSilver{0.78f, 0.8f, 0.86f, 1.0f};
constexpr Vec4 kBubbleBlue{0.36f, 0.6f, 0.98f, 0.9f};
constexpr Vec4 kBubbleLight{0.7f, 0.85f, 1.0f, 1.0f};

constexpr Vec2 kModePanelSize{440, 112};
constexpr float kBadgeDiameter = 92.0f;

// A flat shape that takes no presses: a rounded rectangle, or a disc when `radius` is half of
// a square's side.
UiImage& Shape(engine::Transform& parent, const char* name, const Vec2& position, const Vec2& size,
               const Vec4& color, float radius) {
    RectTransform& rect = ScreenKit::Group(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = rect.gameObject().AddComponent<UiImage>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

// A red horseshoe with silver tips: a ring whose upper half the badge's white covers, and two
// legs standing on its ends.
void MagnetIcon(engine::Transform& badge) {
    Shape(badge, "Bow", {0, -6}, {58, 58}, kMagnetRed, 29);
    Shape(badge, "Hole", {0, -6}, {24, 24}, ScreenKit::kWhite, 12);
    Shape(badge, "Cover", {0, 10}, {60, 32}, ScreenKit::kWhite, 0);
    for (float x : {-20.5f, 20.5f}) {
        Shape(badge, "Leg", {x, 10}, {17, 32}, kMagnetRed, 0);
        Shape(badge, "Tip", {x, 24}, {17, 12}, kSilver, 2);
    }
}

// A blue bubble with a glint.
void ShieldIcon(engine::Transform& badge) {
    Shape(badge, "Bubble", {0, 0}, {62, 62}, kBubbleBlue, 31);
    Shape(badge, "Inside", {2, -2}, {46, 46}, kBubbleLight, 23);
    Shape(badge, "Glint", {-12, 12}, {16, 16}, ScreenKit::kWhite, 8);
}

// A mode panel: a pill in the mode's colour with the mode's badge and the bar of the time it
// has left. Returns the bar.
UiImage& ModePanel(engine::Transform& screen, const char* name, const Vec4& color, float x,
                   void (*icon)(engine::Transform&), RectTransform** panel) {
    UiImage& back = ScreenKit::Panel(screen, name, {0.5f, 1.0f}, {x, -235}, kModePanelSize, color,
                                     kModePanelSize.y * 0.5f);
    back.SetRaycastTarget(false);
    *panel = back.gameObject().GetComponent<RectTransform>();
    UiImage& badge = ScreenKit::Panel(back.transform(), "Badge", {0, 0.5f}, {62, 0},
                                      {kBadgeDiameter, kBadgeDiameter}, ScreenKit::kWhite,
                                      kBadgeDiameter * 0.5f);
    badge.SetShadow({0, 0, 0, 0.18f}, {0, -4}, 10);
    badge.SetRaycastTarget(false);
    icon(badge.transform());
    UiImage& bar = ScreenKit::Bar(back.transform(), "Time", {0.5f, 0.5f}, {52, 0}, {286, 50},
                                  ScreenKit::kWhite);
    // The bar's track lies flat in its pill.
    bar.transform().Parent()->gameObject().GetComponent<UiImage>()->ClearShadow();
    return bar;
}

// The level tab hangs from the top edge: its pivot sits low in it, so at its place (-10) its
// upper part, rounded corners and all, stays above the screen, and parked (150) all of it does.
// The tab reaches kReachAbove above its pivot, so that under a phone's notch (the tab stands in
// the safe area) it still hangs from the surface's top edge rather than floating below it.
void LevelPanel(engine::Transform& screen, IngameViewController& view) {
    constexpr float kWidth = 520.0f;
    constexpr float kShownHeight = 158.0f;  // below the pivot
    constexpr float kReachAbove = 362.0f;
    constexpr Vec2 kSize{kWidth, kShownHeight + kReachAbove};
    UiImage& tab = ScreenKit::Panel(screen, "Level Panel", {0.5f, 1.0f}, {0, -10}, kSize,
                                    {1, 1, 1, 0.92f}, 60);
    tab.SetRaycastTarget(false);
    view.lelfPanelTrans = tab.gameObject().GetComponent<RectTransform>();
    view.lelfPanelTrans->SetPivot({0.5f, kShownHeight / kSize.y});
    // Centred in the part below the screen's top edge, a little above the underline.
    const float shownHeight = kShownHeight + 10.0f;
    engine::Text& text = ScreenKit::Label(tab.transform(), "Level Text", "Level: 1", 66,
                                          {0.5f, 0.0f}, {0, shownHeight * 0.5f + 10}, {480, 100});
    view.levelText = &text;
    Shape(tab.transform(), "Underline", {0, -kSize.y * 0.5f + 30}, {120, 10}, ScreenKit::kPurple,
          5);
}

// The pause: the level's time stands still under it (IngameViewController).
void PausePopUp(engine::Transform& root, IngameViewController& view) {
    const ScreenKit::PopUpParts pause =
        ScreenKit::PopUp(root, "Pause Panel", "PAUSED", {"\u25B6", "RESUME", ScreenKit::kGreen},
                         {"\u2302", "HOME", ScreenKit::kOrange});
    pause.yes->onClick.Subscribe(&view, &IngameViewController::OnClickResumeButton);
    pause.no->onClick.Subscribe(&view, &IngameViewController::OnClickHomeButton);
    view.pausePanelTrans = pause.root;
}

}  // namespace

// The level tab at the top centre; the magnet and shield panels side by side below it while
// their modes run, clear of the track ahead of the pencil.
engine::Template IngameViewTemplate() {
    return {"IngameView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<IngameViewController>();
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                LevelPanel(screen, view);
                view.magnetModeSlider = &ModePanel(screen, "Magnet Mode Panel", ScreenKit::kPink,
                                                   -240, MagnetIcon, &view.magnetModePanelTrans);
                view.shieldModeSlider = &ModePanel(screen, "Shield Mode Panel", ScreenKit::kBlue,
                                                   240, ShieldIcon, &view.shieldModePanelTrans);
                PausePopUp(root.transform(), view);
            }};
}

}  // namespace Tarnwick
