/*
 * Describes the screen shown at the end of a level as one template. Its function adds the
 * controller to the root and then calls four builders, for the top panel, the result, the main
 * buttons and the bottom row. The builders get the same controller and fill different fields of it
 * with the pieces they make. Pieces for both outcomes are built, a completed and a failed level,
 * and nothing here hides either set. Button clicks are wired to the controller's methods.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/EndGameViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using Handler = void (EndGameViewController::*)();

// The result's title, over the middle of the sunburst (result panel units).
constexpr Vec2 kTitlePlace{0, 150};

// Gives the rectangle of the game object that carries the component, the form in which the
// controller keeps its titles and buttons.
RectTransform* RectOf(engine::Component& component) {
    return component.gameObject().GetComponent<RectTransform>();
}

// Returns the button it was given, so making, wiring and taking the rectangle fit in one
// expression. The handler must be a controller method without arguments.
engine::Button& Wire(engine::Button& button, EndGameViewController& view, Handler handler) {
    button.onClick.Subscribe(&view, handler);
    return button;
}

// A title in two lines of the outcome's colour, outlined in white.
RectTransform* Title(engine::Transform& parent, const char* name, const char* text,
                     const Vec4& color) {
    // Both outcomes use this same place and size, so the two titles lie on top of each other and
    // one at a time is meant to be seen.
    engine::Text& title =
        ScreenKit::Label(parent, name, text, 120, {0.5f, 0.5f}, kTitlePlace, {1000, 280}, color);
    title.SetLineSpacing(0.9f);
    title.SetEffect(engine::Text::Effect::Outline, ScreenKit::kWhite, {6, -6});
    return RectOf(title);
}

void BuildTopPanel(engine::Transform& screen, EndGameViewController& view) {
    RectTransform& top = ScreenKit::Group(screen, "Top Panel", {0.5f, 1.0f}, {0, 0}, {1080, 220});
    // The pivot matches the anchor on the top edge, so the panel hangs down from it with its full
    // height inside the screen.
    top.SetPivot({0.5f, 1.0f});
    // Level and coin counter are children of this panel, so moving its rectangle carries both
    // along.
    view.topPanelTrans = &top;
    engine::UiImage& level = ScreenKit::Panel(top.transform(), "Level", {0, 0.5f}, {250, -10},
                                              {380, 100}, {1, 1, 1, 0.85f}, 50);
    view.currentLevelText = &ScreenKit::Label(level.transform(), "Level Text", "Level: 1", 50,
                                              {0.5f, 0.5f}, {0, 0}, {360, 90});
    view.totalCoinsText = &ScreenKit::CoinCounter(top.transform(), "Coins", {1, 0.5f}, {-210, -10});
}

// The coins of the level: the count with a gold coin, and the two ways to take them, straight
// or doubled by a video.
void BuildCollectedCoins(engine::Transform& result, EndGameViewController& view) {
    engine::UiImage& block =
        ScreenKit::Panel(result, "Collected Coins", {0.5f, 0.5f}, {0, -210}, {860, 330});
    // The group sits on the block itself, so it acts on heading, coin, count and both buttons at
    // once.
    view.collectedCoinsCanvasGroup = &block.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Transform& inside = block.transform();
    ScreenKit::Label(inside, "Heading", "COINS COLLECTED", 44, {0.5f, 1.0f}, {0, -50}, {800, 60},
                     ScreenKit::kHint);
    engine::UiImage& coin =
        ScreenKit::Panel(inside, "Coin", {0.5f, 1.0f}, {-60, -130}, {88, 88}, ScreenKit::kGold, 44);
    coin.SetShadow({0.6f, 0.4f, 0.0f, 0.3f}, {0, -5}, 10);
    coin.SetRaycastTarget(false);
    ScreenKit::Panel(coin.transform(), "Rim", {0.5f, 0.5f}, {0, 0}, {56, 56},
                     {1.0f, 0.9f, 0.5f, 1.0f}, 28)
        .SetRaycastTarget(false);
    // The count starts just right of the coin, so a count of two or three digits and the coin
    // sit about the block's middle.
    engine::Text& count = ScreenKit::Label(inside, "Collected", "0", 92, {0.5f, 1.0f}, {125, -130},
                                           {260, 110}, ScreenKit::kInk);
    // Left alignment keeps the first digit in place as the count grows. The label starts at 125 -
    // 130 = -5 and the coin ends at -60 + 44 = -16, so 11 units stay between them.
    count.SetAlignment(engine::TextAnchor::MiddleLeft);
    view.collectedCoinsText = &count;
    // The x position comes from the controller's own constant, so code there that uses it and this
    // layout cannot drift apart.
    view.claimButtonTrans =
        RectOf(Wire(ScreenKit::IconButton(
                        inside, "Claim Button", "\u2713", "CLAIM", ScreenKit::kGreen, {0.5f, 0.0f},
                        {EndGameViewController::kClaimBesideDoubleX, 80}, {380, 120}),
                    view, &EndGameViewController::OnClickClaimButton));
    // Held by reference because two later steps need it: the caption is enlarged and the rectangle
    // stored. The caption is looked up by name, so VideoButton has to call that child "Caption"
    // and give it a Text.
    engine::Button& doubleCoins =
        Wire(ScreenKit::VideoButton(inside, "Double Coin Button", "x2", ScreenKit::kOrange,
                                    {0.5f, 0.0f}, {205, 80}, {380, 120}),
             view, &EndGameViewController::OnClickDoubleCoinButton);
    // The two characters are the whole offer: as large as the button's height allows.
    doubleCoins.transform().Find("Caption")->gameObject().GetComponent<engine::Text>()->SetFontSize(
        72);
    view.doubleCoinButtonTrans = RectOf(doubleCoins);
}

// The outcome over a turning sunburst, and the collected coins below it.
void BuildResultPanel(engine::Transform& screen, EndGameViewController& view) {
    // Offsets inside the panel count from its centre. The title covers 10 to 290 and the coin
    // block -375 to -45, so they stay 55 units apart and the block ends 5 units above the panel's
    // lower edge.
    RectTransform& result =
        ScreenKit::Group(screen, "Result Panel", {0.5f, 0.5f}, {0, 330}, {1000, 760});
    view.resultPanelTrans = &result;
    // Sunburst and glow are added before the titles so that they lie behind them. All share
    // kTitlePlace, so one change moves the whole group.
    view.sunbrustImageTrans = &ScreenKit::Sunburst(result.transform(), "Sunburst", {0.5f, 0.5f},
                                                   kTitlePlace, 900, {1.0f, 0.96f, 0.78f, 0.24f});
    // A corner of 210 is half of 420, which makes the glow a disc. The shadow is cleared so that
    // no darker rim shows around it.
    ScreenKit::Panel(result.transform(), "Glow", {0.5f, 0.5f}, kTitlePlace, {420, 420},
                     {1.0f, 0.93f, 0.62f, 0.5f}, 210)
        .ClearShadow();
    view.levelCompletedTextTrans = Title(result.transform(), "Level Completed", "LEVEL\nCOMPLETED!",
                                         {0.13f, 0.58f, 0.32f, 1.0f});
    view.levelFailedTextTrans =
        Title(result.transform(), "Level Failed", "LEVEL\nFAILED", {0.93f, 0.32f, 0.42f, 1.0f});
    BuildCollectedCoins(result.transform(), view);
}

void BuildMainButtons(engine::Transform& screen, EndGameViewController& view) {
    // The group covers -330 to -110 from the screen's middle. The coin block above ends at 330 -
    // 375 = -45, which leaves 65 units between them.
    RectTransform& buttons =
        ScreenKit::Group(screen, "Main Buttons Panel", {0.5f, 0.5f}, {0, -220}, {700, 220});
    view.mainButtonsPanelTrans = &buttons;
    view.nextLevelButtonTrans = RectOf(
        Wire(ScreenKit::IconButton(buttons.transform(), "Next Level Button", "\u25B6", "NEXT",
                                   ScreenKit::kGreen, {0.5f, 0.5f}, {0, 0}, {600, 200}),
             view, &EndGameViewController::OnClickPlayButton));
    // Has the place and size of the next button and calls the same handler. Which level is played
    // is therefore not decided by the button pressed.
    view.replayLevelButtonTrans = RectOf(
        Wire(ScreenKit::IconButton(buttons.transform(), "Replay Level Button", "\u21BB", "REPLAY",
                                   ScreenKit::kBlue, {0.5f, 0.5f}, {0, 0}, {600, 200}),
             view, &EndGameViewController::OnClickPlayButton));
}

// The row of ways on stands clear of a banner ad along the bottom edge (150 reference units).
void BuildBottomPanel(engine::Transform& screen, EndGameViewController& view) {
    RectTransform& bottom =
        ScreenKit::Group(screen, "Bottom Panel", {0.5f, 0.0f}, {0, 0}, {1080, 460});
    // Anchored and pivoted on the bottom edge, the panel grows upwards from it.
    bottom.SetPivot({0.5f, 0.0f});
    view.bottonPanelTrans = &bottom;
    // The buttons' centres lie at 230 + 90 = 320 above the edge, so at this size they begin at
    // 225, which is 75 units above the banner's 150. Centres 300 apart leave gaps of 110.
    const Vec2 size{190, 190};
    Wire(ScreenKit::IconButton(bottom.transform(), "Home Button", "\u2302", "", ScreenKit::kOrange,
                               {0.5f, 0.5f}, {-300, 90}, size),
         view, &EndGameViewController::OnClickHomeButton);
    Wire(ScreenKit::IconButton(bottom.transform(), "Character Button", "\u270E", "",
                               ScreenKit::kPurple, {0.5f, 0.5f}, {0, 90}, size),
         view, &EndGameViewController::OnClickCharacterButton);
    Wire(ScreenKit::IconButton(bottom.transform(), "Share Button", "\u2197", "", ScreenKit::kPink,
                               {0.5f, 0.5f}, {300, 90}, size),
         view, &EndGameViewController::OnClickShareButton);
}

}  // namespace

engine::Template EndGameViewTemplate() {
    return {"EndGameView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<EndGameViewController>();
                // On the root, this group covers the entire screen, shade included, while the one
                // on the coin block acts on that block alone.
                view.mainCanvasGroup = &root.AddComponent<engine::CanvasGroup>();
                // Added to the root before the safe area, so the shade lies behind the panels and
                // is not limited to that area.
                ScreenKit::Fill(root.transform(), "Shade")
                    .gameObject()
                    .AddComponent<engine::UiImage>()
                    .SetColor({0.1f, 0.1f, 0.2f, 0.42f});
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                // The builders do not read each other's fields, so their order matters for the
                // order of the children and not for the wiring. The controller has to exist before
                // the first of them runs.
                BuildTopPanel(screen, view);
                BuildResultPanel(screen, view);
                BuildMainButtons(screen, view);
                BuildBottomPanel(screen, view);
            }};
}

}  // namespace Tarnwick
