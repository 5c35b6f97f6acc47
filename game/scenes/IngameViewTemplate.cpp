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
    // The way to the finish, thin under the level number.
    view.progressSlider = &ScreenKit::Bar(tab.transform(), "Progress", {0.5f, 0.5f},
                                          {0, -kSize.y * 0.5f + 32}, {380, 24}, ScreenKit::kPurple);
    view.progressSlider->SetFillAmount(0.0f);
}

// This level's coins, in the top corner beside the level tab.
void LevelCoins(engine::Transform& screen, IngameViewController& view) {
    constexpr float kWidth = 240.0f;
    view.levelCoinsText = &ScreenKit::CoinCounter(screen, "Level Coins", {1.0f, 1.0f},
                                                  {-kWidth * 0.5f - 14, -70}, kWidth);
}

// One pencil's side of the race card: a chip in its colour, its name and its length.
engine::Text& RaceSide(engine::Transform& card, const char* name, const char* caption, float x,
                       const Vec4& color) {
    RectTransform& side = ScreenKit::Group(card, name, {0.5f, 0.5f}, {x, 0}, {300, 240});
    Shape(side.transform(), "Chip", {-92, 80}, {34, 34}, color, 17);
    ScreenKit::Label(side.transform(), "Caption", caption, 44, {0.5f, 0.5f}, {22, 80}, {200, 60});
    return ScreenKit::Label(side.transform(), "Length", "0", 110, {0.5f, 0.5f}, {0, -8},
                            {280, 130});
}

// The race at the finish: both lengths side by side as they burn, and the winner under them.
void RacePanel(engine::Transform& screen, IngameViewController& view) {
    UiImage& card = ScreenKit::Panel(screen, "Race Panel", {0.5f, 1.0f}, {0, -430}, {760, 260},
                                     {1, 1, 1, 0.92f}, 60);
    card.SetRaycastTarget(false);
    view.racePanelTrans = card.gameObject().GetComponent<RectTransform>();
    view.playerLengthText = &RaceSide(card.transform(), "You", "YOU", -200, ScreenKit::kGreen);
    view.rivalLengthText = &RaceSide(card.transform(), "Rival", "RIVAL", 200, ScreenKit::kOrange);
    ScreenKit::Label(card.transform(), "Versus", "VS", 50, {0.5f, 0.5f}, {0, -4}, {120, 80});
    card.gameObject().SetActive(false);

    // A ribbon across the card's lower edge, so the read-out stays clear of the drawings.
    UiImage& banner = ScreenKit::Panel(screen, "Winner Panel", {0.5f, 1.0f}, {0, -566}, {540, 116},
                                       ScreenKit::kGreen, 58);
    banner.SetRaycastTarget(false);
    view.winnerPanelTrans = banner.gameObject().GetComponent<RectTransform>();
    view.winnerBadge = &banner;
    view.winnerText = &ScreenKit::Label(banner.transform(), "Winner", "", 72, {0.5f, 0.5f}, {0, 0},
                                        {500, 100}, ScreenKit::kWhite);
    view.playerWinsColor = ScreenKit::kGreen;
    view.rivalWinsColor = ScreenKit::kOrange;
    banner.gameObject().SetActive(false);
}

// A pointing hand: a white glove outlined in ink, its finger up on a touch ring.
void Hand(engine::Transform& parent, IngameViewController& view) {
    RectTransform& hand = ScreenKit::Group(parent, "Hand", {0.5f, 0.5f}, {0, 90}, {240, 280});
    view.steerHandTrans = &hand;
    engine::Transform& at = hand.transform();
    Shape(at, "Touch", {-22, 104}, {96, 96},
          {ScreenKit::kPurple.x, ScreenKit::kPurple.y, ScreenKit::kPurple.z, 0.35f}, 48);
    struct Part {
        const char* name;
        Vec2 position;
        Vec2 size;
        float radius;
    };
    const Part parts[] = {{"Finger", {-22, 44}, {42, 130}, 21},
                          {"Palm", {8, -44}, {124, 128}, 46},
                          {"Thumb", {-64, -28}, {40, 84}, 20}};
    constexpr float kOutline = 7.0f;
    for (const Part& part : parts) {
        Shape(at, "Outline", part.position, part.size + Vec2(2 * kOutline), ScreenKit::kInk,
              part.radius + kOutline);
    }
    for (const Part& part : parts) {
        Shape(at, part.name, part.position, part.size, ScreenKit::kWhite, part.radius);
    }
}

// The first-run hint over the track below the pencil: the hand swaying between two arrows,
// and the words on a pill under it.
void SteerHint(engine::Transform& screen, IngameViewController& view) {
    RectTransform& hint =
        ScreenKit::Group(screen, "Steer Hint", {0.5f, 0.5f}, {0, -560}, {820, 440});
    view.steerHintTrans = &hint;
    for (float side : {-1.0f, 1.0f}) {
        ScreenKit::Label(hint.transform(), "Arrow", side < 0 ? "\u25C0" : "\u25B6", 72,
                         {0.5f, 0.5f}, {side * 230, 110}, {100, 100});
    }
    Hand(hint.transform(), view);
    UiImage& pill = ScreenKit::Panel(hint.transform(), "Words", {0.5f, 0.5f}, {0, -140}, {780, 110},
                                     {1, 1, 1, 0.92f}, 55);
    pill.SetRaycastTarget(false);
    ScreenKit::Label(pill.transform(), "Text", "Hold and drag to steer", 56, {0.5f, 0.5f}, {0, 0},
                     {740, 90});
    hint.gameObject().SetActive(false);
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

// The level tab at the top centre with the way to the finish under its number, this level's
// coins in the corner beside it; the magnet and shield panels side by side below it while
// their modes run, clear of the track ahead of the pencil; the finish race's card below them;
// the first-run hint low over the track.
engine::Template IngameViewTemplate() {
    return {"IngameView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<IngameViewController>();
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                LevelPanel(screen, view);
                LevelCoins(screen, view);
                SteerHint(screen, view);
                view.magnetModeSlider = &ModePanel(screen, "Magnet Mode Panel", ScreenKit::kPink,
                                                   -240, MagnetIcon, &view.magnetModePanelTrans);
                view.shieldModeSlider = &ModePanel(screen, "Shield Mode Panel", ScreenKit::kBlue,
                                                   240, ShieldIcon, &view.shieldModePanelTrans);
                RacePanel(screen, view);
                PausePopUp(root.transform(), view);
            }};
}

}  // namespace Tarnwick
