#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/LeaderboardViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;

RectTransform* RectOf(engine::Component& component) {
    return component.gameObject().GetComponent<RectTransform>();
}

void BuildUsernamePanel(engine::Transform& card, LeaderboardViewController& view) {
    engine::RectTransform& panel =
        ScreenKit::Group(card, "Set Username Panel", {0.5f, 0.5f}, {0, -40}, {800, 700});
    view.setUsernamePanelTrans = &panel;
    engine::Transform& inside = panel.transform();
    ScreenKit::Label(inside, "Prompt", "Choose your name", 60, {0.5f, 1.0f}, {0, -60}, {780, 90});
    engine::UiImage& box = ScreenKit::Panel(inside, "Username Input", {0.5f, 0.5f}, {0, 120},
                                            {720, 130}, {0.93f, 0.94f, 0.98f, 1}, 40);
    box.ClearShadow();
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    field.SetCharacterLimit(20);
    field.SetTextComponent(
        &ScreenKit::Label(box.transform(), "Text", "", 56, {0.5f, 0.5f}, {0, 0}, {660, 110}));
    field.SetPlaceholder(&ScreenKit::Label(box.transform(), "Placeholder", "Your name", 56,
                                           {0.5f, 0.5f}, {0, 0}, {660, 110}, ScreenKit::kGrey));
    view.usernameInputField = &field;
    view.usernameErrorText = &ScreenKit::Label(inside, "Error", "", 40, {0.5f, 0.5f}, {0, 20},
                                               {760, 70}, {0.9f, 0.25f, 0.3f, 1});
    ScreenKit::IconButton(inside, "Confirm Button", "\u2713", "CONFIRM", ScreenKit::kGreen,
                          {0.5f, 0.5f}, {0, -140}, {520, 160});
}

void BuildBoardPanel(engine::Transform& card, LeaderboardViewController& view) {
    engine::RectTransform& panel =
        ScreenKit::Group(card, "Leaderboard Panel", {0.5f, 0.5f}, {0, -40}, {800, 1000});
    view.leaderboardPanelTrans = &panel;
    view.localUsernameText =
        &ScreenKit::Label(panel.transform(), "Local Username", "", 56, {0.5f, 1.0f}, {0, -60},
                          {780, 90}, ScreenKit::kPurple);
    engine::RectTransform& content =
        ScreenKit::Group(panel.transform(), "Content", {0.5f, 1.0f}, {0, -130}, {760, 860});
    content.SetPivot({0.5f, 1.0f});
    view.contentTrans = &content;
}

void BuildUnavailablePanel(engine::Transform& card, LeaderboardViewController& view) {
    engine::RectTransform& panel =
        ScreenKit::Group(card, "Services Unavailable Panel", {0.5f, 0.5f}, {0, -40}, {800, 400});
    view.servicesUnavailablePanelTrans = &panel;
    ScreenKit::Label(panel.transform(), "Message", "Services unavailable.\nPlease try later.", 56,
                     {0.5f, 0.5f}, {0, 0}, {780, 200});
}

}  // namespace

engine::Template LeaderboardViewTemplate() {
    return {"LeaderboardView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                auto& view = root.AddComponent<LeaderboardViewController>();
                view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
                engine::Transform& screen = root.transform();
                ScreenKit::Shade(screen);
                engine::UiImage& card =
                    ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, -40}, {920, 1400});
                ScreenKit::Label(card.transform(), "Title", "LEADERBOARD", 88, {0.5f, 1.0f},
                                 {0, -90}, {860, 120}, ScreenKit::kOrange);
                BuildUsernamePanel(card.transform(), view);
                BuildBoardPanel(card.transform(), view);
                BuildUnavailablePanel(card.transform(), view);
                engine::Button& close =
                    ScreenKit::IconButton(card.transform(), "Close Button", "\u2715", "",
                                          ScreenKit::kPink, {1.0f, 1.0f}, {-30, -30}, {130, 130});
                close.onClick.Subscribe(&view, &LeaderboardViewController::OnClickCloseButton);
                RectOf(close)->SetPivot({0.5f, 0.5f});
            }};
}

}  // namespace Tarnwick
