#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/ReviveViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;
using engine::UiImage;
using engine::Vec2;
using engine::Vec4;

constexpr float kDialDiameter = 330.0f;
constexpr float kDialWidth = 34.0f;

UiImage& Disc(engine::Transform& parent, const char* name, const Vec2& position, float diameter,
              const Vec4& color) {
    RectTransform& rect =
        ScreenKit::Group(parent, name, {0.5f, 0.5f}, position, {diameter, diameter});
    auto& image = rect.gameObject().AddComponent<UiImage>();
    image.SetColor(color);
    image.SetCornerRadius(diameter * 0.5f);
    image.SetRaycastTarget(false);
    return image;
}

// The time bar as a ring round the count-down: a faint track, the draining sweep from the top
// and the card's colour in the middle. Returns the sweep.
UiImage& TimeDial(engine::Transform& card, ReviveViewController& view) {
    constexpr Vec2 kPlace{0, 60};
    Disc(card, "Dial Track", kPlace, kDialDiameter, {0.2f, 0.22f, 0.4f, 0.12f});
    UiImage& sweep = Disc(card, "Time Bar", kPlace, kDialDiameter, ScreenKit::kPink);
    sweep.SetFilled(true);
    sweep.SetFillMethod(engine::FillMethod::Radial360);
    sweep.SetFillOrigin(engine::FillOrigin::Top);
    UiImage& face =
        Disc(card, "Dial Face", kPlace, kDialDiameter - 2 * kDialWidth, ScreenKit::kPanel);
    view.countDownText = &ScreenKit::Label(face.transform(), "Count Down", "5", 170, {0.5f, 0.5f},
                                           {0, 0}, {240, 200}, ScreenKit::kInk);
    return sweep;
}

}  // namespace

// A shaded screen with a card: the question, the count-down in its draining ring and the
// pulsing revive button (a rewarded video); a quieter "no thanks" below the card, clear of the
// banner along the bottom edge.
engine::Template ReviveViewTemplate() {
    return {
        "ReviveView", [](engine::GameObject& root) {
            ScreenKit::ViewRoot(root);
            auto& view = root.AddComponent<ReviveViewController>();
            view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
            ScreenKit::Shade(root.transform());
            engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
            UiImage& card = ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, 120}, {860, 980});
            engine::Transform& inside = card.transform();
            engine::Text& title = ScreenKit::Label(inside, "Title", "CONTINUE?", 96, {0.5f, 1.0f},
                                                   {0, -120}, {800, 130});
            title.SetEffect(engine::Text::Effect::Shadow, {0.1f, 0.1f, 0.3f, 0.15f}, {0, -5});
            view.reviveSlider = &TimeDial(inside, view);
            engine::Button& revive =
                ScreenKit::VideoButton(inside, "Revive Button", "REVIVE", ScreenKit::kGreen,
                                       {0.5f, 0.0f}, {0, 170}, {620, 200});
            revive.onClick.Subscribe(&view, &ReviveViewController::OnClickReviveButton);
            view.reviveButtonTrans = revive.gameObject().GetComponent<RectTransform>();
            engine::Button& close =
                ScreenKit::IconButton(screen, "Close Button", "\u2715", "NO THANKS",
                                      ScreenKit::kGrey, {0.5f, 0.5f}, {0, -560}, {520, 140});
            close.onClick.Subscribe(&view, &ReviveViewController::OnClickCloseButton);
        }};
}

}  // namespace Tarnwick
