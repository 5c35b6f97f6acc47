/*
 * Builds the leaderboard screen as a template: a card that holds a name prompt, the board, an
 * offline notice and a connecting label, laid over one another. Running the template on a root
 * adds one LeaderboardViewController, and the Build functions then fill that controller's pointers
 * with the panels, texts and fields they create. Nothing is hidden or filled with player data
 * here; the states simply exist side by side, ready for the controller. Button presses go back to
 * the same controller through its OnClick methods. The rows are a second template, handed to the
 * controller and not instantiated here.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayout.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/LeaderboardItemController.h"
#include "game/ui/LeaderboardViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

// The height also sets the pill's corner radius and the height of the row's text boxes, so all
// three change together. The width leaves 60 units of the 800-wide list free.
constexpr Vec2 kRowSize{740, 104};
constexpr Vec4 kListColor{0.9f, 0.91f, 0.97f, 1.0f};

// The kit hands back a Text or a UiImage, while the controller's pointers and the rotation need
// the RectTransform on the same object.
RectTransform* RectOf(engine::Component& component) {
    return component.gameObject().GetComponent<RectTransform>();
}

// `anchorX` picks the row edge the text is tied to, 0 for left and 1 for right, and `x` is the
// offset from that edge, so a text on the right needs a negative one.
engine::Text& RowText(engine::Transform& row, const char* name, engine::TextAnchor alignment,
                      float anchorX, float x, float width) {
    engine::Text& text = ScreenKit::Label(row, name, "", 46, {anchorX, 0.5f}, {x, 0},
                                          {width, kRowSize.y}, ScreenKit::kInk);
    text.SetAlignment(alignment);
    // A dark rim keeps the bright colours of the best ranks readable on the white rows.
    text.SetEffect(engine::Text::Effect::Outline, LeaderboardItemController::kOutlineColor,
                   LeaderboardItemController::kOutlineDistance);
    return text;
}

// One row: a white pill with the rank and name on the left and the level on the right. Every
// row's name is drawn at one size, cut with "…" where it would not fit.
engine::Template LeaderboardItemTemplate() {
    return {"Leaderboard Item", [](engine::GameObject& root) {
                root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, kRowSize);
                auto& pill = root.AddComponent<engine::UiImage>();
                pill.SetColor(LeaderboardItemController::kRowColor);
                // Half the height, 52 for a row of 104, turns the short sides into half circles.
                pill.SetCornerRadius(kRowSize.y * 0.5f);
                pill.SetRaycastTarget(false);
                auto& item = root.AddComponent<LeaderboardItemController>();
                item.rowImage = &pill;
                engine::Transform& row = root.transform();
                // With boxes centred on their offsets, the name covers 30 to 470 of the row's 740
                // and the level 470 to 710: they meet without overlapping, and both keep 30 from
                // the ends. Widening one means narrowing the other.
                item.usernameText =
                    &RowText(row, "Username", engine::TextAnchor::MiddleLeft, 0, 250, 440);
                item.usernameText->SetShrinkToFit(false);
                item.usernameText->SetCutToFit(true);
                item.levelText =
                    &RowText(row, "Level", engine::TextAnchor::MiddleRight, 1, -150, 240);
            }};
}

// Stacks the panel from the top down: badge, prompt, hint, input box, error line, confirm button.
// The controller gets the field and the error text as pointers, so the button's handler needs no
// arguments.
void BuildUsernamePanel(engine::Transform& card, LeaderboardViewController& view) {
    RectTransform& panel =
        ScreenKit::Group(card, "Set Username Panel", {0.5f, 0.5f}, {0, -60}, {800, 1000});
    view.setUsernamePanelTrans = &panel;
    engine::Transform& inside = panel.transform();
    // A radius of 110 on a 220 square makes the badge a circle.
    engine::UiImage& badge = ScreenKit::Panel(inside, "Badge", {0.5f, 0.5f}, {0, 300}, {220, 220},
                                              ScreenKit::kOrange, 110);
    badge.SetRaycastTarget(false);
    ScreenKit::Label(badge.transform(), "Crown", "\u265B", 130, {0.5f, 0.5f}, {0, 4}, {220, 220},
                     ScreenKit::kWhite);
    ScreenKit::Label(inside, "Prompt", "Choose your name", 64, {0.5f, 0.5f}, {0, 120}, {780, 90});
    ScreenKit::Label(inside, "Hint", "It is shown to every player on the board.", 38, {0.5f, 0.5f},
                     {0, 50}, {780, 60}, ScreenKit::kHint);
    engine::UiImage& box = ScreenKit::Panel(inside, "Username Input", {0.5f, 0.5f}, {0, -80},
                                            {720, 130}, kListColor, 40);
    box.ClearShadow();
    // The field is added to the box's own object, so the whole box is the input and not just the
    // text in it. That is why the box, unlike the badge, does not have its raycast target switched
    // off.
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    field.SetCharacterLimit(20);
    // The typed text and the placeholder share one position, size and font size, so the name
    // appears just where the prompt stood. Change them as a pair.
    field.SetTextComponent(
        &ScreenKit::Label(box.transform(), "Text", "", 56, {0.5f, 0.5f}, {0, 0}, {660, 110}));
    field.SetPlaceholder(&ScreenKit::Label(box.transform(), "Placeholder", "Your name", 56,
                                           {0.5f, 0.5f}, {0, 0}, {660, 110}, ScreenKit::kHint));
    view.usernameInputField = &field;
    // Empty until there is something to report. It sits in the gap between the input box, which
    // ends at -145, and the button, which begins at -250.
    view.usernameErrorText = &ScreenKit::Label(inside, "Error", "", 40, {0.5f, 0.5f}, {0, -190},
                                               {760, 70}, {0.9f, 0.25f, 0.3f, 1});
    ScreenKit::IconButton(inside, "Confirm Button", "\u2713", "CONFIRM", ScreenKit::kGreen,
                          {0.5f, 0.5f}, {0, -330}, {520, 160})
        .onClick.Subscribe(&view, &LeaderboardViewController::OnClickConfirmButton);
}

// The list's window: a rounded inset that clips the rows and scrolls them.
void BuildList(engine::Transform& panel, LeaderboardViewController& view) {
    // The offset of 470 is half the height of 940, which puts the window's lower edge on the
    // panel's. The panel's remaining 200 above it are for the player's own rank.
    engine::UiImage& window =
        ScreenKit::Panel(panel, "List", {0.5f, 0.0f}, {0, 470}, {800, 940}, kListColor, 44);
    window.ClearShadow();
    window.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = window.gameObject().AddComponent<engine::ScrollRect>();
    view.leaderboardScroll = &scroll;
    // The content starts with no height. Its anchor and pivot are both at the top, so whatever
    // height it gains extends downwards and the first row stays at the window's top edge.
    RectTransform& content =
        ScreenKit::Group(window.transform(), "Content", {0.5f, 1.0f}, {0, 0}, {800, 0});
    content.SetPivot({0.5f, 1.0f});
    auto& layout = content.gameObject().AddComponent<engine::VerticalLayout>();
    // Rows of 104 with 16 between them repeat every 120. Counting the padding at both ends, seven
    // rows take 872 of the window's 940 and eight take 992, so the eighth is the first that needs
    // scrolling.
    layout.padding = 24;
    layout.spacing = 16;
    scroll.SetContent(&content);
    view.contentTrans = &content;
    // A child of the window and not of the content, so it takes no place among the rows and does
    // not scroll with them.
    view.emptyListTrans =
        RectOf(ScreenKit::Label(window.transform(), "Empty List", "No players on the board yet", 44,
                                {0.5f, 0.5f}, {0, 0}, {760, 80}, ScreenKit::kHint));
}

void BuildBoardPanel(engine::Transform& card, LeaderboardViewController& view) {
    RectTransform& panel =
        ScreenKit::Group(card, "Leaderboard Panel", {0.5f, 0.5f}, {0, -60}, {800, 1140});
    view.leaderboardPanelTrans = &panel;
    engine::UiImage& own = ScreenKit::Panel(panel.transform(), "Own Rank", {0.5f, 1.0f}, {0, -60},
                                            {800, 110}, ScreenKit::kPurple, 55);
    own.SetRaycastTarget(false);
    // Inset from the pill's round ends, so the longest names shrink before they reach them.
    view.localUsernameText = &ScreenKit::Label(own.transform(), "Local Username", "", 52,
                                               {0.5f, 0.5f}, {0, 0}, {680, 100}, ScreenKit::kWhite);
    view.localUsernameText->SetEffect(engine::Text::Effect::Shadow, {0, 0, 0, 0.2f}, {0, -3});
    BuildList(panel.transform(), view);
}

// A white cloud of three rounded shapes, on the sign of the unavailable panel.
void BuildCloud(engine::Transform& sign) {
    struct Puff {
        Vec2 position;
        Vec2 size;
    };
    // The radius is half of each height, so the wide first puff is a pill that forms the flat
    // base, and the two square ones are circles overlapping it and each other.
    const Puff puffs[] = {{{0, -22}, {150, 60}}, {{-32, 4}, {70, 70}}, {{18, 16}, {92, 92}}};
    for (const Puff& puff : puffs) {
        engine::UiImage& shape = ScreenKit::Panel(sign, "Cloud", {0.5f, 0.5f}, puff.position,
                                                  puff.size, ScreenKit::kWhite, puff.size.y * 0.5f);
        // A shadow would fall on the neighbouring puffs and show where the shapes meet.
        shape.ClearShadow();
        shape.SetRaycastTarget(false);
    }
}

// Offline is a state of its own, not a broken list: a sign, a plain message, and a way to
// try again.
void BuildUnavailablePanel(engine::Transform& card, LeaderboardViewController& view) {
    RectTransform& panel =
        ScreenKit::Group(card, "Services Unavailable Panel", {0.5f, 0.5f}, {0, -70}, {800, 900});
    view.servicesUnavailablePanelTrans = &panel;
    engine::Transform& inside = panel.transform();
    engine::UiImage& sign =
        ScreenKit::Panel(inside, "Sign", {0.5f, 0.5f}, {0, 250}, {240, 240}, ScreenKit::kBlue, 120);
    sign.SetRaycastTarget(false);
    BuildCloud(sign.transform());
    // Added after the cloud so that it is drawn across it. At 230 long it stays inside the sign's
    // circle of 240 at any angle.
    engine::UiImage& slash = ScreenKit::Panel(sign.transform(), "Slash", {0.5f, 0.5f}, {0, 0},
                                              {18, 230}, ScreenKit::kPink, 9);
    slash.ClearShadow();
    slash.SetRaycastTarget(false);
    RectOf(slash)->SetLocalRotationZ(-40);
    ScreenKit::Label(inside, "Title", "Leaderboard offline", 64, {0.5f, 0.5f}, {0, 40}, {780, 90});
    engine::Text& message = ScreenKit::Label(
        inside, "Message", "The leaderboard can't be reached right now. Please try again later.",
        42, {0.5f, 0.5f}, {0, -95}, {640, 160}, ScreenKit::kHint);
    message.SetWrap(true);
    message.SetLineSpacing(1.15f);
    ScreenKit::IconButton(inside, "Try Again Button", "\u21BB", "TRY AGAIN", ScreenKit::kBlue,
                          {0.5f, 0.5f}, {0, -310}, {520, 160})
        .onClick.Subscribe(&view, &LeaderboardViewController::OnClickTryAgainButton);
}

// This state has no panel of its own, so the controller gets the label's RectTransform, the same
// type it holds for the panels.
void BuildConnecting(engine::Transform& card, LeaderboardViewController& view) {
    view.connectingTrans =
        RectOf(ScreenKit::Label(card, "Connecting", "Connecting\u2026", 52, {0.5f, 0.5f}, {0, 0},
                                {780, 90}, ScreenKit::kHint));
}

}  // namespace

engine::Template LeaderboardViewTemplate() {
    return {"LeaderboardView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                // The controller has to exist before the Build functions run, since they write to
                // its fields and subscribe its methods. Each run of the template adds its own, so
                // clones share no pointers or handlers.
                auto& view = root.AddComponent<LeaderboardViewController>();
                view.leaderboardItemControllerPrefab = LeaderboardItemTemplate();
                view.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
                // The shade hangs on the root and the card on the safe area, so the safe area's
                // insets move the card without leaving a strip unshaded.
                ScreenKit::Shade(root.transform());
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                engine::UiImage& card =
                    ScreenKit::Panel(screen, "Card", {0.5f, 0.5f}, {0, 10}, {920, 1500});
                ScreenKit::Label(card.transform(), "Title", "LEADERBOARD", 88, {0.5f, 1.0f},
                                 {0, -90}, {700, 120}, ScreenKit::kOrange)
                    .SetEffect(engine::Text::Effect::Shadow, {0.1f, 0.1f, 0.3f, 0.15f}, {0, -5});
                BuildUsernamePanel(card.transform(), view);
                BuildBoardPanel(card.transform(), view);
                BuildUnavailablePanel(card.transform(), view);
                BuildConnecting(card.transform(), view);
                // A child of the card and not of a panel, so it is there whichever state is shown.
                // Being added last, it is drawn above the panels.
                engine::Button& close =
                    ScreenKit::IconButton(card.transform(), "Close Button", "\u2715", "",
                                          ScreenKit::kPink, {1.0f, 1.0f}, {-30, -30}, {130, 130});
                close.onClick.Subscribe(&view, &LeaderboardViewController::OnClickCloseButton);
            }};
}

}  // namespace Tarnwick
