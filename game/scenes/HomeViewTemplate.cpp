/*
 * Builds the home menu's view as a template: its function fills a root object with panels, buttons
 * and labels and stores pointers to them in the HomeViewController on that same root. Each part
 * builder creates its objects through ScreenKit, subscribes its buttons to the controller's
 * OnClick methods with Wire, and fills the view's fields that belong to its part. The side columns
 * nest from column to row slot to button, so that a row can move as one piece. Most parts stand in
 * the safe area, while the quit question hangs from the root.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenKit.h"
#include "game/scenes/ViewTemplates.h"
#include "game/ui/HomeViewController.h"

namespace Tarnwick {

namespace {

using engine::RectTransform;
using engine::Vec2;
using Handler = void (HomeViewController::*)();

constexpr Vec2 kSmallButton{130, 130};
// A row holds the button and its caption chip below it.
constexpr float kColumnStep = 190.0f;
// Sets the height of both columns, 190 * 5 = 950 units, so it has to grow when the left column
// gains a row.
constexpr int kLeftRows = 5;

// The button's object must carry a RectTransform, as the pointer is dereferenced directly.
RectTransform& ButtonRect(engine::Button& button) {
    return *button.gameObject().GetComponent<RectTransform>();
}

// Hands back the button it was given, so that creating, subscribing and storing can nest in one
// expression, as for the reward and play buttons. The handler takes no arguments, so it isn't told
// which button called it.
engine::Button& Wire(engine::Button& button, HomeViewController& view, Handler handler) {
    button.onClick.Subscribe(&view, handler);
    return button;
}

// A fold-out column: a group inset from the side of the portrait column, holding buttons
// anchored on its side edge, so x = 0 is their place and +/-200 takes them out of sight.
// Both columns start at the same height, the left one running two rows further down.
RectTransform& Column(engine::Transform& sides, const char* name, float side) {
    // `side` is 0 for left and 1 for right and serves directly as the horizontal anchor. The inset
    // changes sign with it, so that either column stands 40 units inwards from its own edge.
    RectTransform& column =
        ScreenKit::Group(sides, name, {side, 0.5f}, {side == 0 ? 40.0f : -40.0f, 430},
                         {kSmallButton.x + 40, kColumnStep * kLeftRows});
    // With the pivot on the top edge the column hangs down from 430 above the centre; being 950
    // tall, it ends 520 below the centre.
    column.SetPivot({side, 1.0f});
    return column;
}

// A row's place, with its caption: a small chip under the button, so each button says what it
// does and not only shows an icon.
RectTransform& ColumnSlot(RectTransform& column, const char* name, const char* caption, int row,
                          float side) {
    // Rows are measured from the column's top to the slot's middle, hence the extra half button:
    // row 0 lies at -65, its top flush with the column's, and row 2 at -380 - 65 = -445.
    RectTransform& slot =
        ScreenKit::Group(column.transform(), name, {side, 1.0f},
                         {0, -kColumnStep * static_cast<float>(row) - kSmallButton.y * 0.5f},
                         {kSmallButton.x + 40, kSmallButton.y});
    // Anchor and pivot share the same side, so at x = 0 the slot lies flush with the column's edge
    // and extends inwards from it.
    slot.SetPivot({side, 0.5f});
    // Centred 20 below the slot's bottom edge and 44 tall, the chip reaches 42 down. With the 130
    // of the button that uses 172 of the 190 step and leaves 18 units before the next row.
    engine::UiImage& chip = ScreenKit::Panel(slot.transform(), "Caption", {0.5f, 0.0f}, {0, -20},
                                             {kSmallButton.x + 40, 44}, ScreenKit::kPanel, 22);
    chip.SetShadow({0.08f, 0.1f, 0.25f, 0.2f}, {0, -4}, 8);
    chip.SetRaycastTarget(false);
    ScreenKit::Label(chip.transform(), "Text", caption, 28, {0.5f, 0.5f}, {0, 0},
                     {kSmallButton.x + 30, 40});
    return slot;
}

// The button is as tall as its slot and 40 narrower, which leaves 20 units free on either side.
engine::Button& SlotButton(RectTransform& slot, const char* name, const char* icon,
                           const engine::Vec4& color) {
    return ScreenKit::IconButton(slot.transform(), name, icon, "", color, {0.5f, 0.5f}, {0, 0},
                                 kSmallButton);
}

// A dark tag left of the upgrade button, hidden until the button is pressed.
RectTransform& ComingSoonTag(RectTransform& slot) {
    // The tag's middle lies 130 left of the slot's left edge and half its width is 120, so a gap
    // of 10 units remains between them.
    engine::UiImage& tag = ScreenKit::Panel(slot.transform(), "Coming Soon", {0.0f, 0.5f},
                                            {-130, 0}, {240, 70}, ScreenKit::kInk, 35);
    tag.SetRaycastTarget(false);
    ScreenKit::Label(tag.transform(), "Text", "Coming soon", 34, {0.5f, 0.5f}, {0, 0}, {220, 60},
                     ScreenKit::kWhite);
    // Switching off the tag's object hides its label too, since that is a child of it.
    tag.gameObject().SetActive(false);
    return *tag.gameObject().GetComponent<RectTransform>();
}

void BuildTopPanel(engine::Transform& screen, HomeViewController& view) {
    RectTransform& top = ScreenKit::Group(screen, "Top Panel", {0.5f, 1.0f}, {0, 0}, {1080, 220});
    // Anchor and pivot both lie on the top edge, so at y = 0 the panel is just fully inside the
    // screen, and raising it by its height, 220, puts it just outside.
    top.SetPivot({0.5f, 1.0f});
    view.topPanelTrans = &top;
    engine::UiImage& levelPill = ScreenKit::Panel(top.transform(), "Level", {0, 0.5f}, {250, -10},
                                                  {380, 100}, {1, 1, 1, 0.85f}, 50);
    // A starting text; the view keeps the label so that the real level can be written into it.
    view.currentLevelText = &ScreenKit::Label(levelPill.transform(), "Level Text", "LEVEL: 1", 50,
                                              {0.5f, 0.5f}, {0, 0}, {360, 90});
    view.totalCoinsText = &ScreenKit::CoinCounter(top.transform(), "Coins", {1, 0.5f}, {-210, -10});
}

void BuildBottomPanel(engine::Transform& screen, HomeViewController& view) {
    RectTransform& bottom =
        ScreenKit::Group(screen, "Bottom Panel", {0.5f, 0.0f}, {0, 0}, {1080, 460});
    // The mirror image of the top panel: at y = 0 it stands on the bottom edge, and lowering it by
    // 460 takes it out.
    bottom.SetPivot({0.5f, 0.0f});
    view.bottomPanelTrans = &bottom;
    engine::Transform& panel = bottom.transform();
    // The row stands clear of a banner ad along the bottom edge (150 reference units).
    const Vec2 size{190, 190};
    // The panel's middle is 230 above the bottom edge, so y = 90 puts the buttons' middles at 320
    // and their lower edges at 225, which is 75 above the banner's top.
    Wire(ScreenKit::IconButton(panel, "Character Button", "\u270E", "", ScreenKit::kPurple,
                               {0.5f, 0.5f}, {-300, 90}, size),
         view, &HomeViewController::OnClickCharacterButton);
    engine::Button& reward =
        Wire(ScreenKit::IconButton(panel, "Reward Button", "\u2605", "", ScreenKit::kGold,
                                   {0.5f, 0.5f}, {0, 90}, size),
             view, &HomeViewController::OnClickRewardButton);
    // A child of the reward button, placed at 85% of its width and height, so it sits over the
    // upper right corner and moves with the button.
    engine::UiImage& sign =
        ScreenKit::Panel(ButtonRect(reward).transform(), "Warning Sign", {0.85f, 0.85f}, {0, 0},
                         {64, 64}, ScreenKit::kAlarm, 32);
    // A press on the sign has to reach the reward button underneath.
    sign.SetRaycastTarget(false);
    ScreenKit::Label(sign.transform(), "Mark", "!", 44, {0.5f, 0.5f}, {0, 0}, {64, 64},
                     ScreenKit::kWhite);
    view.warningSignTrans = sign.gameObject().GetComponent<RectTransform>();
    Wire(ScreenKit::IconButton(panel, "Setting Button", "\u2699", "", ScreenKit::kGrey,
                               {0.5f, 0.5f}, {300, 90}, size),
         view, &HomeViewController::OnClickSettingButton);
}

// A loudspeaker in a small button's icon place: a box, its cone, and one sound wave.
void AddSpeaker(engine::Transform& face) {
    RectTransform& speaker = ScreenKit::Group(face, "Speaker", {0.5f, 0.5f}, {-8, 0}, {90, 90});
    engine::UiImage& box = ScreenKit::Panel(speaker.transform(), "Box", {0.5f, 0.5f}, {-20, 0},
                                            {22, 30}, ScreenKit::kWhite, 4);
    box.ClearShadow();
    // The drawing lies on the button's face, so it must not take the press meant for the button.
    box.SetRaycastTarget(false);
    ScreenKit::Label(speaker.transform(), "Cone", "\u25C0", 58, {0.5f, 0.5f}, {-6, 2}, {60, 90},
                     ScreenKit::kWhite);
    ScreenKit::Label(speaker.transform(), "Wave", ")", 60, {0.5f, 0.5f}, {30, 4}, {40, 90},
                     ScreenKit::kWhite);
}

// A phone between two waves, in a small button's icon place.
void AddPhone(engine::Transform& face) {
    RectTransform& phone = ScreenKit::Group(face, "Phone", {0.5f, 0.5f}, {0, 0}, {90, 90});
    engine::UiImage& body = ScreenKit::Panel(phone.transform(), "Body", {0.5f, 0.5f}, {0, 0},
                                             {30, 52}, ScreenKit::kWhite, 7);
    body.ClearShadow();
    body.SetRaycastTarget(false);
    ScreenKit::Label(phone.transform(), "Left Wave", "(", 50, {0.5f, 0.5f}, {-32, 3}, {30, 80},
                     ScreenKit::kWhite);
    ScreenKit::Label(phone.transform(), "Right Wave", ")", 50, {0.5f, 0.5f}, {32, 3}, {30, 80},
                     ScreenKit::kWhite);
}

// The same icon on both faces of a switch; the grey "off" face strikes it through.
void AddStrike(engine::Transform& face) {
    engine::UiImage& strike =
        ScreenKit::Panel(face, "Strike", {0.5f, 0.5f}, {0, 0}, {14, 112}, ScreenKit::kWhite, 7);
    // Without an offset the shadow surrounds the bar evenly, a grey rim that keeps the white
    // strike distinct from a white icon under it.
    strike.SetShadow({0.3f, 0.32f, 0.45f, 1}, {0, 0}, 5);
    strike.SetRaycastTarget(false);
    strike.gameObject().GetComponent<RectTransform>()->SetLocalRotationZ(-45);
}

// Each switch holds its two faces in one slot; exactly one is shown. Without an icon glyph
// the faces show `drawIcon`'s drawing.
void BuildSwitch(RectTransform& slot, HomeViewController& view, Handler handler, const char* icon,
                 RectTransform** onFace, RectTransform** offFace,
                 void (*drawIcon)(engine::Transform&) = nullptr) {
    // Both faces call the same handler, which therefore has to tell the direction of the switch
    // from the current setting. Neither face is hidden here; that is left to the holder of the two
    // rects.
    engine::Button& on = Wire(SlotButton(slot, "On", icon, ScreenKit::kBlue), view, handler);
    engine::Button& off = Wire(SlotButton(slot, "Off", icon, ScreenKit::kGrey), view, handler);
    // Drawn once per face, because an object has a single parent and can't appear under both
    // buttons.
    if (drawIcon != nullptr) {
        drawIcon(on.transform());
        drawIcon(off.transform());
    }
    // Added after the icon, so that it is drawn on top of it.
    AddStrike(off.transform());
    *onFace = &ButtonRect(on);
    *offFace = &ButtonRect(off);
}

// The columns fold out at the sides of the portrait reference area, which clips them, so on a
// wide window they stay beside the menu (not at the window's far edges) and still fold away.
void BuildColumns(engine::Transform& screen, HomeViewController& view) {
    RectTransform& sides =
        ScreenKit::Group(screen, "Side Columns", {0.5f, 0.5f}, {0, 0},
                         {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    sides.gameObject().AddComponent<engine::RectMask>();
    RectTransform& left = Column(sides.transform(), "Left Column", 0.0f);
    // The side given to a slot has to repeat its column's, since it sets the slot's anchor and
    // pivot.
    RectTransform& share = ColumnSlot(left, "Share", "SHARE", 0, 0.0f);
    Wire(SlotButton(share, "Share Button", "\u2197", ScreenKit::kGreen), view,
         &HomeViewController::OnClickShareButton);
    // The view receives the slot and not the button, so moving it takes the caption along.
    view.shareButtonTrans = &share;
    RectTransform& sound = ColumnSlot(left, "Sound Buttons", "SOUND", 1, 0.0f);
    // The addresses let BuildSwitch write the two face rects straight into the view's fields.
    BuildSwitch(sound, view, &HomeViewController::OnClickSoundButton, "", &view.soundOnButtonTrans,
                &view.soundOffButtonTrans, &AddSpeaker);
    // Kept besides the two faces, so the row can be moved whichever of them is showing.
    view.soundButtonsTrans = &sound;
    RectTransform& music = ColumnSlot(left, "Music Buttons", "MUSIC", 2, 0.0f);
    BuildSwitch(music, view, &HomeViewController::OnClickMusicButton, "\u266B",
                &view.musicOnButtonTrans, &view.musicOffButtonTrans);
    view.musicButtonsTrans = &music;
    RectTransform& motion = ColumnSlot(left, "Motion Buttons", "MOTION", 3, 0.0f);
    BuildSwitch(motion, view, &HomeViewController::OnClickMotionButton, "\u21AF",
                &view.motionOnButtonTrans, &view.motionOffButtonTrans);
    view.reducedMotionButtonsTrans = &motion;
    RectTransform& vibration = ColumnSlot(left, "Vibration Buttons", "VIBRATE", 4, 0.0f);
    BuildSwitch(vibration, view, &HomeViewController::OnClickVibrationButton, "",
                &view.vibrationOnButtonTrans, &view.vibrationOffButtonTrans, &AddPhone);
    view.vibrationButtonsTrans = &vibration;

    RectTransform& right = Column(sides.transform(), "Right Column", 1.0f);
    RectTransform& board = ColumnSlot(right, "Leaderboard", "LEADERS", 0, 1.0f);
    Wire(SlotButton(board, "Leaderboard Button", "\u265B", ScreenKit::kOrange), view,
         &HomeViewController::OnClickLeaderboardButton);
    view.leaderboardButtonTrans = &board;
    RectTransform& rate = ColumnSlot(right, "Rate App", "RATE", 1, 1.0f);
    Wire(SlotButton(rate, "Rate App Button", "\u2665", ScreenKit::kPink), view,
         &HomeViewController::OnClickRateAppButton);
    view.rateAppButtonTrans = &rate;
    RectTransform& upgrade = ColumnSlot(right, "Upgrade", "UPGRADE", 2, 1.0f);
    Wire(SlotButton(upgrade, "Upgrade Button", "\u2191", ScreenKit::kPurple), view,
         &HomeViewController::OnClickUpgradeButton);
    view.upgradeButtonTrans = &upgrade;
    // As a child of the upgrade slot, the tag folds away together with its row.
    view.comingSoonTrans = &ComingSoonTag(upgrade);
}

void BuildQuitQuestion(engine::Transform& root, HomeViewController& view) {
    const ScreenKit::PopUpParts question =
        ScreenKit::PopUp(root, "Quit Question", "Quit Tarnwick?",
                         {"\u2713", "YES", ScreenKit::kPink}, {"\u2715", "NO", ScreenKit::kGrey});
    Wire(*question.yes, view, &HomeViewController::OnClickQuitYesButton);
    Wire(*question.no, view, &HomeViewController::OnClickQuitNoButton);
    view.quitQuestionTrans = question.root;
}

}  // namespace

// Calling this builds no objects yet: the template carries a name and a function that fills the
// root of an instance. The function captures nothing, so instances share no state through it.
engine::Template HomeViewTemplate() {
    return {"HomeView", [](engine::GameObject& root) {
                ScreenKit::ViewRoot(root);
                // Added before the parts, as their builders write into it.
                auto& view = root.AddComponent<HomeViewController>();
                engine::Transform& screen = ScreenKit::SafeArea(root.transform()).transform();
                BuildTopPanel(screen, view);
                engine::Text& name = ScreenKit::Title(screen, "Game Name", "Tarnwick", 180,
                                                      {0.5f, 0.5f}, {0, 560}, {1000, 240});
                view.gameNameTrans = name.gameObject().GetComponent<RectTransform>();
                view.playButtonTrans = &ButtonRect(Wire(
                    ScreenKit::IconButton(screen, "Play Button", "\u25B6", "PLAY",
                                          ScreenKit::kGreen, {0.5f, 0.5f}, {0, -420}, {600, 200}),
                    view, &HomeViewController::OnClickPlayButton));
                BuildColumns(screen, view);
                BuildBottomPanel(screen, view);
                // Given the root rather than `screen`, so the pop-up isn't confined to the safe
                // area, and built last, so it comes above the rest of the menu.
                BuildQuitQuestion(root.transform(), view);
            }};
}

}  // namespace Tarnwick
