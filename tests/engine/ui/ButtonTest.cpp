/*
 * Drives buttons through simulated touches and checks clicks, selection, hit order and press
 * feedback. A test builds elements on the fixture's canvas, queues finger events, then steps the
 * harness so that a frame consumes them; nothing is observed until that step. Clicks reach a
 * counter owned by the test body, while the selection is read from the UI system. Positions passed
 * to MakeElement are canvas units and finger positions are window pixels, two units to a pixel,
 * with y growing upwards in both.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Reads the selection in Update, as game code (the character carousel) does on a press frame.
class SelectionReader : public Component {
public:
    // Does not own the object. Null means that nothing was selected at the last Update, or that no
    // Update has run yet.
    GameObject* seenInUpdate = nullptr;
    bool overUiInUpdate = false;

protected:
    // Overwrites both values on each update, so after a step they describe that frame and not an
    // earlier one.
    void Update() override {
        seenInUpdate = UiSystem::Current()->SelectedObject();
        overUiInUpdate = UiSystem::Current()->IsPointerOverUi();
    }
};

class ButtonTest : public UiTest {
protected:
    GameObject& canvas = MakeCanvas();

    // The counter is captured by pointer, so it has to outlive any click the button can still
    // deliver; the tests pass a local that lives to the end of the body.
    Button& MakeButton(GameObject& parent, const std::string& name, const Vec2& position,
                       int* clicks) {
        RectTransform& rect = MakeElement(parent, name, {0.5f, 0.5f}, position, {300, 120});
        // The image gives the button something to be hit on and to tint; several tests below rely
        // on it.
        rect.gameObject().AddComponent<UiImage>();
        auto& button = rect.gameObject().AddComponent<Button>();
        button.onClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }
};

// Screen points on the 540 x 960 window: the canvas centre is (270, 480).
const Vec2 kCenter{270, 480};
// A button of 300 x 120 units at the centre covers 150 x 60 pixels, x from 195 to 345 and y from
// 450 to 510, so this point lies well outside it.
const Vec2 kEmpty{50, 50};

TEST_F(ButtonTest, AClickNeedsThePressAndTheReleaseOnTheButton) {
    int clicks = 0;
    MakeButton(canvas, "play", {0, 0}, &clicks);
    struct Gesture {
        const char* name;
        Vec2 press, release;
        int clicks;
    };
    // The last gesture ends at (330, 500), still inside the button's 195..345 by 450..510 pixels,
    // so moving the finger alone does not cancel a click.
    for (const Gesture& g : {Gesture{"tap on it", kCenter, kCenter, 1},
                             Gesture{"slide off before release", kCenter, kEmpty, 0},
                             Gesture{"slide onto it", kEmpty, kCenter, 0},
                             Gesture{"slide within it", kCenter, kCenter + Vec2{60, 20}, 1}}) {
        clicks = 0;
        // Press, move and release get a frame apiece, so the button sees them as separate events
        // and the count can be checked between them.
        finger.Press(g.press);
        harness.Step();
        EXPECT_EQ(clicks, 0) << g.name << ": nothing on the press";
        finger.MoveTo(g.release);
        harness.Step();
        finger.Release();
        harness.Step();
        EXPECT_EQ(clicks, g.clicks) << g.name;
    }
}

TEST_F(ButtonTest, APressSelectsTheButtonBeforeComponentsUpdate) {
    int clicks = 0;
    Button& play = MakeButton(canvas, "play", {0, 0}, &clicks);
    auto& reader = CreateGameObject("carousel").AddComponent<SelectionReader>();

    // One step handles the press and runs Update. The reader can see the button in that same frame
    // only if input is processed before components update.
    finger.Press(kCenter);
    harness.Step();
    EXPECT_EQ(reader.seenInUpdate, &play.gameObject());
    EXPECT_TRUE(reader.overUiInUpdate);
    finger.Release();
    harness.Step();
    EXPECT_EQ(ui.SelectedObject(), &play.gameObject()) << "the selection outlives the press";

    finger.Press(kEmpty);
    harness.Step();
    EXPECT_EQ(reader.seenInUpdate, nullptr) << "a press on nothing clears it";
    EXPECT_FALSE(reader.overUiInUpdate);
    finger.Release();
    harness.Step();
}

TEST_F(ButtonTest, APressOnAPanelThatIsNoButtonClearsTheSelection) {
    int clicks = 0;
    Button& play = MakeButton(canvas, "play", {0, 300}, &clicks);
    MakeElement(canvas, "panel", {0.5f, 0.5f}, {0, -300}, {600, 300})
        .gameObject()
        .AddComponent<UiImage>();
    // Selects the button first, so that the null selection checked below is a change and not the
    // starting state.
    Tap(CenterOf(*play.gameObject().GetComponent<RectTransform>()));
    ASSERT_EQ(ui.SelectedObject(), &play.gameObject());
    // The panel's centre is 300 units, or 150 pixels, below the canvas centre. The panel takes the
    // press but has no button to select.
    Tap({270, 480 - 150});
    EXPECT_EQ(ui.SelectedObject(), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonDoesNothing) {
    int clicks = 0;
    Button& play = MakeButton(canvas, "play", {0, 0}, &clicks);
    Tap(kCenter);
    ASSERT_EQ(clicks, 1);

    play.SetInteractable(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.SelectedObject(), nullptr) << "pressing it clears the old selection";

    play.SetInteractable(true);
    // The button is interactable when pressed and not when released. The count staying at 1 shows
    // that the state at the release matters too, not just the one at the press.
    finger.Press(kCenter);
    harness.Step();
    play.SetInteractable(false);  // switched off while held
    finger.Release();
    harness.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTopmostElementTakesThePress) {
    int underClicks = 0;
    int overClicks = 0;
    MakeButton(canvas, "under", {0, 0}, &underClicks);
    Button& over = MakeButton(canvas, "over", {0, 0}, &overClicks);
    Tap(kCenter);
    EXPECT_EQ(overClicks, 1) << "the later sibling is drawn on top";
    EXPECT_EQ(underClicks, 0);

    // Deactivating the object removes its image from hit testing as well, whereas disabling just
    // the Button component, further down, leaves the image there to absorb the press.
    over.gameObject().SetActive(false);
    Tap(kCenter);
    EXPECT_EQ(underClicks, 1) << "an inactive button is not hit";

    over.gameObject().SetActive(true);
    over.SetEnabled(false);
    Tap(kCenter);
    EXPECT_EQ(underClicks, 1) << "its image still covers the one below";
    EXPECT_EQ(ui.SelectedObject(), nullptr);
}

TEST_F(ButtonTest, APressOnALabelReachesItsButton) {
    int clicks = 0;
    Button& play = MakeButton(canvas, "play", {0, 0}, &clicks);
    // The label covers the button's centre and is drawn over it, so the press meets the text first
    // and has to be passed up to the parent button.
    RectTransform& label = MakeElement(play.gameObject(), "label", {0.5f, 0.5f}, {0, 0}, {200, 60});
    label.gameObject().AddComponent<Text>().SetText("PLAY");
    Tap(kCenter);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.SelectedObject(), &play.gameObject());
}

TEST_F(ButtonTest, CanvasGroupsGovernPressesBelowThem) {
    int clicks = 0;
    GameObject& view = CreateGameObject("view", &canvas.transform());
    view.AddComponent<RectTransform>().Stretch();
    auto& group = view.AddComponent<CanvasGroup>();
    MakeButton(view, "play", {0, 0}, &clicks);
    int backClicks = 0;
    // A button on a lower canvas, under the view.
    GameObject& lower = MakeCanvas("lower", -1);
    // Both buttons lie under the same point, so which counter moves depends only on the group's
    // settings on the canvas above.
    MakeButton(lower, "back", {0, 0}, &backClicks);

    group.SetInteractable(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 0) << "not interactable: the press stops at the button";
    EXPECT_EQ(backClicks, 0);

    group.SetInteractable(true);
    // Interactable is restored first, so that the next tap tests blocking on its own.
    group.SetBlocksRaycasts(false);
    Tap(kCenter);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 1) << "not blocking: the press goes through to the canvas below";

    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    Tap(kCenter);
    EXPECT_EQ(clicks, 1) << "alpha alone does not stop presses";
}

TEST_F(ButtonTest, AHeldButtonSqueezesAndTintsItsImage) {
    int clicks = 0;
    Button& play = MakeButton(canvas, "play", {0, 0}, &clicks);
    auto* rect = play.gameObject().GetComponent<RectTransform>();
    auto* image = play.gameObject().GetComponent<UiImage>();
    float width = rect->ScreenRect().size.x;

    finger.Press(kCenter);
    // Ten frames give the squeeze time to show. The button is 150 pixels wide at rest, so the
    // width must fall below 145.5.
    harness.Step(10);
    EXPECT_LT(rect->ScreenRect().size.x, width * 0.97f);
    EXPECT_LT(image->Tint().x, 1.0f);
    finger.Release();
    harness.Step(10);
    // The return is also spread over frames, hence the half-pixel tolerance on the width; the tint
    // has to be back at exactly white.
    EXPECT_NEAR(rect->ScreenRect().size.x, width, 0.5f);
    EXPECT_EQ(image->Tint(), Vec4(1, 1, 1, 1));
    EXPECT_EQ(rect->SizeDelta(), Vec2(300, 120)) << "the layout itself never changes";
}

}  // namespace
}  // namespace uitest
