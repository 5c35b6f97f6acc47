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
using Handler = void (EndGameViewController::*)();

RectTransform* RectOf(engine::Component& component) {
    return component.gameObject().GetComponent<RectTransform>();
}

engine::Button& Wire(engine::Button& button, EndGameViewController& view, Handler handler) {
    button.onClick.Subscribe(&view, handler);
    return button;
}

RectTransform* Title(engine::Transform& parent, const char* name, const char* text) {
    engine::Text& title = ScreenKit::Label(parent, name, text, 96, {0.5f, 0.5f}, {0, 80},
                                           {1000, 140}, ScreenKit::kWhite);
    title.SetEffect(engine::Text::Effect::Outline, {0.2f, 0.22f, 0.38f, 0.5f}, {3, -3});
    return RectOf(title);
}

void BuildTopPanel(engine::Transform& screen, EndGameViewController& view) {
    RectTransform& top = ScreenKit::Group(screen, "Top Panel", {0.5f, 1.0f}, {0, 0}, {1080, 220});
    top.SetPivot({0.5f, 1.0f});
    view.topPanelTrans = &top;
    engine::UiImage& level = ScreenKit::Panel(top.transform(), "Level", {0, 0.5f}, {250, -10},
                                              {380, 100}, {1, 1, 1, 0.85f}, 50);
    view.currentLevelText = &ScreenKit::Label(level.transform(), "Level Text", "Level: 1", 50,
                                              {0.5f, 0.5f}, {0, 0}, {360, 90});
    view.totalCoinsText = &ScreenKit::CoinCounter(top.transform(), "Coins", {1, 0.5f}, {-210, -10});
}

// The outcome over a turning sunburst, and the collected coins with their claim button.
void BuildResultPanel(engine::Transform& screen, EndGameViewController& view) {
    RectTransform& result =
        ScreenKit::Group(screen, "Result Panel", {0.5f, 0.5f}, {0, 380}, {1000, 700});
    view.resultPanelTrans = &result;
    view.sunbrustImageTrans = &ScreenKit::Sunburst(result.transform(), "Sunburst", {0.5f, 0.5f},
                                                   {0, 80}, 820, {1, 0.95f, 0.65f, 0.3f});
    view.levelCompletedTextTrans = Title(result.transform(), "Level Completed", "LEVEL COMPLETED!");
    view.levelFailedTextTrans = Title(result.transform(), "Level Failed", "LEVEL FAILED");

    engine::UiImage& block = ScreenKit::Panel(result.transform(), "Collected Coins", {0.5f, 0.5f},
                                              {0, -230}, {760, 220});
    view.collectedCoinsCanvasGroup = &block.gameObject().AddComponent<engine::CanvasGroup>();
    view.collectedCoinsText = &ScreenKit::Label(block.transform(), "Collected", "0", 80,
                                                {0.5f, 0.5f}, {-200, 0}, {260, 120});
    Wire(ScreenKit::IconButton(block.transform(), "Claim Button", "\u2713", "CLAIM",
                               ScreenKit::kGreen, {0.5f, 0.5f}, {140, 40}, {380, 110}),
         view, &EndGameViewController::OnClickClaimButton);
    view.doubleCoinButtonTrans =
        RectOf(ScreenKit::IconButton(block.transform(), "Double Coin Button", "\u25B6", "x2",
                                     ScreenKit::kOrange, {0.5f, 0.5f}, {140, -65}, {380, 90}));
}

void BuildMainButtons(engine::Transform& screen, EndGameViewController& view) {
    RectTransform& buttons =
        ScreenKit::Group(screen, "Main Buttons Panel", {0.5f, 0.5f}, {0, -300}, {700, 220});
    view.mainButtonsPanelTrans = &buttons;
    view.nextLevelButtonTrans = RectOf(
        Wire(ScreenKit::IconButton(buttons.transform(), "Next Level Button", "\u25B6", "NEXT",
                                   ScreenKit::kGreen, {0.5f, 0.5f}, {0, 0}, {600, 200}),
             view, &EndGameViewController::OnClickPlayButton));
    view.replayLevelButtonTrans = RectOf(
        Wire(ScreenKit::IconButton(buttons.transform(), "Replay Level Button", "\u21BB", "REPLAY",
                                   ScreenKit::kBlue, {0.5f, 0.5f}, {0, 0}, {600, 200}),
             view, &EndGameViewController::OnClickPlayButton));
}

void BuildBottomPanel(engine::Transform& screen, EndGameViewController& view) {
    RectTransform& bottom =
        ScreenKit::Group(screen, "Bottom Panel", {0.5f, 0.0f}, {0, 0}, {1080, 320});
    bottom.SetPivot({0.5f, 0.0f});
    view.bottonPanelTrans = &bottom;
    const engine::Vec2 size{190, 190};
    Wire(ScreenKit::IconButton(bottom.transform(), "Home Button", "\u2302", "", ScreenKit::kOrange,
                               {0.5f, 0.5f}, {-300, 20}, size),
         view, &EndGameViewController::OnClickHomeButton);
    Wire(ScreenKit::IconButton(bottom.transform(), "Character Button", "\u270E", "",
                               ScreenKit::kPurple, {0.5f, 0.5f}, {0, 20}, size),
         view, &EndGameViewController::OnClickCharacterButton);
    Wire(ScreenKit::IconButton(bottom.transform(), "Share Button", "\u2197", "", ScreenKit::kPink,
                               {0.5f, 0.5f}, {300, 20}, size),
         view, &EndGameViewController::OnClickShareButton);
}

}  // namespace

engine::Template EndGameViewTemplate() {
    return {"EndGameView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<EndGameViewController>();
                view.mainCanvasGroup = &root.AddComponent<engine::CanvasGroup>();
                engine::Transform& screen = root.transform();
                ScreenKit::Fill(screen, "Shade")
                    .gameObject()
                    .AddComponent<engine::UiImage>()
                    .SetColor({0.1f, 0.1f, 0.2f, 0.3f});
                BuildTopPanel(screen, view);
                BuildResultPanel(screen, view);
                BuildMainButtons(screen, view);
                BuildBottomPanel(screen, view);
            }};
}

}  // namespace Tarnwick
