#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/CharacterViewController.h"

namespace Tarnwick {

namespace {

using engine::Vec2;

constexpr Vec2 kButtonSize{560, 170};
// Where an IconButton of kButtonSize puts its icon, a little further out for the padlock.
constexpr Vec2 kIconPlace{-kButtonSize.x * 0.5f + kButtonSize.y * 0.52f, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec4 kTagColor{0.93f, 0.93f, 0.97f, 1};

// A padlock drawn on the unlock button in its icon's place: a rounded shackle over a body
// with a keyhole.
void AddPadlock(engine::Transform& button) {
    engine::RectTransform& lock =
        ScreenKit::Group(button, "Padlock", kCentre, kIconPlace, {80, 96});
    ScreenKit::Label(lock.transform(), "Shackle", "\u2229", 80, kCentre, {0, 22}, {80, 80},
                     ScreenKit::kWhite);
    engine::UiImage& body = ScreenKit::Panel(lock.transform(), "Body", kCentre, {0, -16}, {68, 54},
                                             ScreenKit::kWhite, 14);
    body.ClearShadow();
    ScreenKit::Panel(body.transform(), "Keyhole", kCentre, {0, 2}, {14, 22}, ScreenKit::kOrange, 7)
        .ClearShadow();
}

// The soft pill over the card's button that says what the skin in front is to the player.
engine::UiImage& AddTag(engine::Transform& button, const char* name, float width) {
    engine::UiImage& pill =
        ScreenKit::Panel(button, name, {0.5f, 1.0f}, {0, 66}, {width, 100}, kTagColor, 50);
    pill.ClearShadow();
    pill.SetRaycastTarget(false);
    return pill;
}

// The locked skin's price over its unlock button: a coin and the amount.
engine::Text& AddPriceTag(engine::Transform& unlockButton) {
    engine::UiImage& pill = AddTag(unlockButton, "Price Tag", 320);
    ScreenKit::Panel(pill.transform(), "Coin", {0, 0.5f}, {58, 0}, {68, 68}, ScreenKit::kGold, 34)
        .SetRaycastTarget(false);
    return ScreenKit::Label(pill.transform(), "Price", "0", 56, kCentre, {34, 0}, {210, 90});
}

// An unlocked skin's state over its select button: "OWNED", or "IN USE" after a green tick.
void AddStateTag(engine::Transform& selectButton, CharacterViewController& view) {
    engine::UiImage& pill = AddTag(selectButton, "State Tag", 360);
    engine::UiImage& tick = ScreenKit::Panel(pill.transform(), "In Use Mark", {0, 0.5f}, {50, 0},
                                             {68, 68}, ScreenKit::kGreen, 34);
    tick.ClearShadow();
    tick.SetRaycastTarget(false);
    ScreenKit::Label(tick.transform(), "Tick", "\u2713", 50, kCentre, {0, 0}, {68, 68},
                     ScreenKit::kWhite);
    view.inUseMark = &tick.gameObject();
    view.charStateText = &ScreenKit::Label(pill.transform(), "State", "OWNED", 48, kCentre, {20, 0},
                                           {260, 90}, ScreenKit::kInk);
}

void AddTopPanel(engine::Transform& screen, CharacterViewController& view) {
    engine::RectTransform& top =
        ScreenKit::Group(screen, "Top Panel", {0.5f, 1.0f}, {0, 0}, {1080, 220});
    top.SetPivot({0.5f, 1.0f});
    view.topPanelTrans = &top;
    ScreenKit::IconButton(top.transform(), "Close Button", "\u2715", "", ScreenKit::kPink,
                          {0, 0.5f}, {120, -10}, {130, 130})
        .onClick.Subscribe(&view, &CharacterViewController::OnClickCloseButton);
    ScreenKit::Title(top.transform(), "Title", "PENCILS", 90, {0.5f, 0.0f}, {0, -60}, {700, 120});
    view.totalCoinsText = &ScreenKit::CoinCounter(top.transform(), "Coins", {1, 0.5f}, {-210, -10});
}

// A card that stands clear of a banner ad along the bottom edge (150 reference units, with a
// gap for the card's shadow) and below the podium of the skin in front, from the bottom up: the
// select or unlock button, the price tag of a locked skin (or what an unlocked one is to the
// player), the name.
void AddBottomPanel(engine::Transform& screen, CharacterViewController& view) {
    engine::RectTransform& bottom =
        ScreenKit::Group(screen, "Bottom Panel", {0.5f, 0.0f}, {0, 0}, {1080, 600});
    bottom.SetPivot({0.5f, 0.0f});
    view.bottomPanelTrans = &bottom;
    engine::Transform& card =
        ScreenKit::Panel(bottom.transform(), "Card", {0.5f, 0.0f}, {0, 400}, {960, 420})
            .transform();
    view.charNameText = &ScreenKit::Label(card, "Name", "", 76, {0.5f, 1.0f}, {0, -62}, {880, 100});

    constexpr Vec2 buttonPlace{0.5f, 0.0f};
    constexpr Vec2 buttonPosition{0, 118};
    view.selectButton =
        &ScreenKit::IconButton(card, "Select Button", "\u2713", "SELECT", ScreenKit::kGreen,
                               buttonPlace, buttonPosition, kButtonSize);
    view.selectButton->onClick.Subscribe(&view, &CharacterViewController::OnClickSelectButton);
    view.selectCaptionText =
        view.selectButton->transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
    view.selectCaptionText->SetFontSize(62);  // room for "SELECTED"
    AddStateTag(view.selectButton->transform(), view);
    view.unlockButton =
        &ScreenKit::IconButton(card, "Unlock Button", "", "UNLOCK", ScreenKit::kOrange, buttonPlace,
                               buttonPosition, kButtonSize);
    view.unlockButton->onClick.Subscribe(&view, &CharacterViewController::OnClickUnlockButton);
    // Out of reach, the face turns an opaque grey (the tint multiplies the face's colour), so a
    // skin the wallet cannot pay for reads as locked at a glance.
    view.unlockButton->SetDisabledTint(ScreenKit::kGrey / ScreenKit::kOrange);
    AddPadlock(view.unlockButton->transform());
    view.charPriceText = &AddPriceTag(view.unlockButton->transform());
    // The carousel shows the button its character needs; select until then.
    view.unlockButton->gameObject().SetActive(false);
}

}  // namespace

// The carousel of the "Character" scene shows through the middle: the coins and the close
// button at the top; the skin's name and its select button, or its price and unlock button,
// at the bottom.
engine::Template CharacterViewTemplate() {
    return {"CharacterView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<CharacterViewController>();
                view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                AddTopPanel(screen, view);
                AddBottomPanel(screen, view);
            }};
}

}  // namespace Tarnwick
