// The home screen of the running game: the level label on a first run, the warning sign, the
// settings fold-out, the sound, music and comfort switches and the captions, the upgrade
// button's answer, the rate button and sharing from the menu.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ServicesSettings.h"
#include "game/services/ComfortManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/HomeViewController.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

// The settings the game loads from content/.
const ServicesSettings& Settings() {
    // Loaded at the first call and then shared by the tests in this program, so the expected store
    // address comes from the settings and is not written out a second time.
    static const ServicesSettings settings = ServicesSettings::Load();
    return settings;
}

// Stands in for the system's share sheet: it keeps a copy of what was shared and opens nothing, so
// a test can look at the content afterwards.
class RecordingShareSheet : public engine::ShareSheet {
public:
    void Share(const engine::ShareContent& content) override { shared.push_back(content); }
    std::vector<engine::ShareContent> shared;
};

// Runs the home screen on top of the ads fixture with sharing and address opening replaced by
// recorders. Both replacements are global to the process and point into this object, so the
// constructor installs them and the destructor takes them out. The getters reach into the running
// game, so a test calls StartGame before it uses them.
class HomeViewTest : public AdsFixture {
protected:
    HomeViewTest() {
        engine::ShareSheet::SetCurrent(&sheet_);
        engine::Platform::SetUrlHandler([this](const std::string& address) {
            opened_.push_back(address);
            return true;
        });
    }

    // This body runs before the members and the base fixture are destroyed, so the hooks are gone
    // before sheet_ and opened_ are, and harness_ is still there to let go of the renderer.
    ~HomeViewTest() override {
        engine::Platform::SetUrlHandler({});
        engine::ShareSheet::SetCurrent(nullptr);
        // Cleared for every test, whether or not it set a time, so a fixed date cannot leak into
        // the next one.
        engine::WallClock::SetForTesting(std::nullopt);
        // The engine holds the renderer by reference while renderer_ owns it, so it has to leave
        // the engine before the pointer frees it.
        if (renderer_) {
            harness_.GetEngine().RemoveSystem(*renderer_);
        }
    }

    HomeViewController& Home() { return *Views().HomeViewController(); }
    SoundManager& Sound() { return *ServicesManager::Instance()->SoundManager(); }

    // Also works when the home view has been shown before: tests use it to make the view read the
    // store again. The extra frame lets the show take effect.
    void ShowHome() {
        Views().OnShowView(ViewType::HOME_VIEW);
        Frame();
    }

    // Listed by fold row, so the index is the row number RowMoved uses. The caption test also
    // depends on this order, and on the right column's.
    std::vector<engine::RectTransform*> LeftColumn() {
        return {Home().shareButtonTrans, Home().soundButtonsTrans, Home().musicButtonsTrans,
                Home().reducedMotionButtonsTrans, Home().vibrationButtonsTrans};
    }
    std::vector<engine::RectTransform*> RightColumn() {
        return {Home().leaderboardButtonTrans, Home().rateAppButtonTrans,
                Home().upgradeButtonTrans};
    }
    // Whether the buttons of fold row `row` (0-4; rows 3 and 4 are the left column's alone)
    // have left their folded-in places.
    bool RowMoved(int row) {
        // The row test has to come before the right column is indexed, as that column has three
        // entries and the short circuit keeps rows 3 and 4 out of it. The columns rest at -200 and
        // 200 and move towards 0, so the smallest step inwards counts as moved.
        return LeftColumn()[row]->AnchoredPosition().x > -200.0f &&
               (row >= 3 || RightColumn()[row]->AnchoredPosition().x < 200.0f);
    }
    // Presses the shown face of a switch (or a plain button) in `slot` the way a click does,
    // through the button's own event.
    static void PressIn(engine::RectTransform* slot) {
        for (engine::Transform* child : slot->transform().Children()) {
            // A switch holds its two faces as children, one of them inactive; skipping the
            // inactive one presses the face a player would see.
            if (auto* button = child->gameObject().GetComponent<engine::Button>();
                button != nullptr && child->gameObject().ActiveSelf()) {
                button->onClick.Raise();
                // Leaving at once matters: the press swaps the faces, so a loop that went on could
                // meet the newly shown face and press the switch back.
                return;
            }
        }
        // Adds a failure without stopping the test, so the checks after the press still run.
        ADD_FAILURE() << "no shown button in " << slot->gameObject().Name();
    }
    int ButtonSounds() {
        // Counts from the start of the recording, so tests take the number before a press and
        // expect one more after it.
        int sounds = 0;
        for (const engine::AudioCall& call :
             audio_.Recorder()->CallsOf(engine::AudioAction::PlayOneShot)) {
            sounds += call.clip == "button";
        }
        return sounds;
    }
    void ExpectFoldedIn() {
        for (engine::RectTransform* left : LeftColumn()) {
            EXPECT_EQ(left->AnchoredPosition().x, -200.0f) << left->gameObject().Name();
        }
        for (engine::RectTransform* right : RightColumn()) {
            EXPECT_EQ(right->AnchoredPosition().x, 200.0f) << right->gameObject().Name();
        }
    }

    // Reads the object's own flag and ignores its parents, so it tells which face of a switch is
    // chosen wherever the column stands.
    static bool Shown(const engine::RectTransform* rect) { return rect->gameObject().ActiveSelf(); }

    // Declared before folders_, which takes its path when constructed. Members are destroyed in
    // reverse, so the folder also outlives its user.
    ScratchFolder scratch_;
    // The screenshot's cache folder lives in the scratch folder.
    testing_support::ScratchAppFolders folders_{scratch_.Path()};
    RecordingShareSheet sheet_;
    std::vector<std::string> opened_;
    // Stays null except in the sharing test, which needs a renderer to make a screenshot.
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(HomeViewTest, AFirstRunStoresLevelOneBeforeTheLabelReadsIt) {
    ASSERT_FALSE(store_.HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL));
    StartGame();
    // The default of 0 differs from the expected 1, so a missing key cannot pass for a stored
    // level.
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0), 1);
    EXPECT_EQ(Home().currentLevelText->GetText(), "LEVEL: 1");

    // A changed level reaches the label through a new show.
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 12);
    ShowHome();
    EXPECT_EQ(Home().currentLevelText->GetText(), "LEVEL: 12");
}

TEST_F(HomeViewTest, TheWarningSignShowsForAReadyVideoOrADueReward) {
    StartGame();
    InitializeNetworks();
    // With the clock held at noon on 10 May, a claim at noon on the 9th is exactly 24 hours old
    // and due, while one at nine the same morning is three hours old and still waiting.
    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 5, 10, 12, 0, 0});
    struct Case {
        const char* name;
        bool videoReady;
        const char* latestClaim;  // null: never claimed, so due
        bool shown;
    };
    // The rows without a video come first, because a video loaded for one row is still ready for
    // the next. The last row shows the sign on the strength of the video alone.
    const Case cases[] = {
        {"no video, reward never claimed", false, nullptr, true},
        {"no video, reward due", false, "2030:5:9:12:0:0", true},
        {"no video, reward waiting", false, "2030:5:10:9:0:0", false},
        {"video, reward due", true, "2030:5:9:12:0:0", true},
        {"video, reward waiting", true, "2030:5:10:9:0:0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a stored claim, so the row with null means never claimed and no
        // row inherits the time of the one before.
        store_.DeleteKey(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
        if (c.latestClaim) {
            store_.SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, c.latestClaim);
        }
        if (c.videoReady && !Ads().IsRewardedVideoAdReady()) {
            SettleLoads(true);
        }
        // Stops the test if the ads are not in the state the row assumes, as the result would then
        // say nothing about the sign.
        ASSERT_EQ(Ads().IsRewardedVideoAdReady(), c.videoReady);
        ShowHome();
        EXPECT_EQ(Shown(Home().warningSignTrans), c.shown);
    }
}

TEST_F(HomeViewTest, WithAVideoReadyTheDailyRewardIsNotAsked) {
    // The whole cycle was claimed a day and an hour ago: asking would restart it.
    engine::WallClock::SetForTesting(engine::LocalDateTime{2030, 5, 10, 12, 0, 0});
    // Index 9 with the last reward marked as claimed is a finished cycle. Asking whether a reward
    // is due sets the index back to 0, so the index shows whether the question was put.
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 9);
    store_.SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 1);
    store_.SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, "2030:5:9:11:0:0");
    StartGame();
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0), 0)
        << "without a video the first show asks, and the cycle restarts";

    // The first show has reset the cycle, so the finished state is stored again before the second
    // half. With a video ready the sign is shown and the index must still be 9.
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 9);
    store_.SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 1);
    InitializeNetworks();
    SettleLoads(true);
    ShowHome();
    EXPECT_TRUE(Shown(Home().warningSignTrans));
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0), 9);
}

TEST_F(HomeViewTest, TheSettingsColumnsFoldOutRowByRowAndBack) {
    StartGame();
    // Lets the first show settle, so that movement seen later comes from the press.
    harness_.StepSeconds(1.0);
    ExpectFoldedIn();

    constexpr double kFrame = 0.02;
    Home().OnClickSettingButton();
    // The turn is -1 for folding out and 1 for folding in, and it is set by the press itself,
    // before any frame runs.
    EXPECT_EQ(Home().SettingButtonTurn(), -1);
    // Rows start at 0, 0.08, 0.16, 0.24 and 0.32 s; each frame below is 0.02 s.
    struct Moment {
        int frames;  // since the press
        bool rows[5];
    };
    // Rows start four frames apart, and the samples lie on odd frames, away from the starts, where
    // rounding could decide. After 3 frames (0.06 s) the second row is still at rest; after 5
    // (0.10 s) it has moved, having started at 0.08 s.
    const Moment moments[] = {
        {1, {true, false, false, false, false}}, {3, {true, false, false, false, false}},
        {5, {true, true, false, false, false}},  {7, {true, true, false, false, false}},
        {9, {true, true, true, false, false}},   {13, {true, true, true, true, false}},
        {17, {true, true, true, true, true}}};
    int stepped = 0;
    for (const Moment& moment : moments) {
        // The frames in the table count from the press, so only the difference is stepped: from 3
        // to 5 that is two frames.
        harness_.Step(moment.frames - stepped, kFrame);
        stepped = moment.frames;
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(RowMoved(row), moment.rows[row])
                << "row " << row + 1 << " after " << moment.frames << " frames";
        }
    }
    harness_.StepSeconds(1.0, kFrame);
    for (engine::RectTransform* button : LeftColumn()) {
        EXPECT_EQ(button->AnchoredPosition().x, 0.0f);
    }
    for (engine::RectTransform* button : RightColumn()) {
        EXPECT_EQ(button->AnchoredPosition().x, 0.0f);
    }

    Home().OnClickSettingButton();
    EXPECT_EQ(Home().SettingButtonTurn(), 1);
    harness_.StepSeconds(1.0, kFrame);
    ExpectFoldedIn();
}

TEST_F(HomeViewTest, ReopeningTheHomeViewLeavesTheColumnsFoldedIn) {
    StartGame();
    Home().OnClickSettingButton();
    harness_.StepSeconds(0.1);  // half way out
    // Leaves the home view while the fold is still running: at 0.1 s the first two rows are moving
    // and the others have not started.
    Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
    Frame();
    ShowHome();
    // The long wait gives a leftover fold time to show itself; the columns must stay in and the
    // turn must read 1 without a second press.
    harness_.StepSeconds(1.0);
    EXPECT_EQ(Home().SettingButtonTurn(), 1);
    ExpectFoldedIn();
}

TEST_F(HomeViewTest, TheSwitchesShowOneFaceAndSwapItWhenPressed) {
    // Stored before the game starts, so sound begins off while music, with no key, begins on. The
    // two switches are thus tested from opposite states.
    store_.SetInt(PlayerPrefsKeys::PPK_SOUND, 0);
    StartGame();
    // Member pointers let one loop drive both switches: the press, the two faces and the manager's
    // answer are picked by the row.
    struct Switch {
        const char* name;
        void (HomeViewController::*press)();
        engine::RectTransform* HomeViewController::*onFace;
        engine::RectTransform* HomeViewController::*offFace;
        bool (SoundManager::*isOff)() const;
        bool startsOff;
    };
    const Switch switches[] = {
        {"sound", &HomeViewController::OnClickSoundButton, &HomeViewController::soundOnButtonTrans,
         &HomeViewController::soundOffButtonTrans, &SoundManager::IsSoundOff, true},
        {"music", &HomeViewController::OnClickMusicButton, &HomeViewController::musicOnButtonTrans,
         &HomeViewController::musicOffButtonTrans, &SoundManager::IsMusicOff, false},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        bool off = s.startsOff;
        // The state is read before each press, so sound is seen off, on, off and music on, off,
        // on, with the manager and the faces agreeing at each reading.
        for (int press = 0; press < 3; ++press) {
            EXPECT_EQ((Sound().*s.isOff)(), off);
            EXPECT_EQ(Shown(Home().*s.onFace), !off);
            EXPECT_EQ(Shown(Home().*s.offFace), off);
            (Home().*s.press)();
            off = !off;
        }
    }
}

// The comfort switches, pressed in the folded-out column: each press flips its stored key,
// which the comfort manager reads, and swaps the switch's faces.
TEST_F(HomeViewTest, TheComfortSwitchesStoreTheirKeysAndSwapTheirFaces) {
    StartGame();
    Home().OnClickSettingButton();
    harness_.StepSeconds(1.0);
    ComfortManager& comfort = *ServicesManager::Instance()->ComfortManager();
    struct Switch {
        const char* name;
        engine::RectTransform* HomeViewController::*slot;
        const char* key;
        engine::RectTransform* HomeViewController::*onFace;
        engine::RectTransform* HomeViewController::*offFace;
        bool (ComfortManager::*isOn)() const;
        // The stored values after each press, from a new player's store on.
        int stored[3];
        // Whether the "on" face (full motion, vibration) shows before each press.
        bool onFaceShown[3];
    };
    // The two keys run in opposite directions: the first press stores 1 for reduced motion but 0
    // for vibration, since a new player has full motion and vibration on. Both "on" faces
    // therefore show in the same pattern.
    const Switch switches[] = {
        {"motion",
         &HomeViewController::reducedMotionButtonsTrans,
         PlayerPrefsKeys::PPK_REDUCED_MOTION,
         &HomeViewController::motionOnButtonTrans,
         &HomeViewController::motionOffButtonTrans,
         &ComfortManager::IsReducedMotionOn,
         {1, 0, 1},
         {true, false, true}},
        {"vibration",
         &HomeViewController::vibrationButtonsTrans,
         PlayerPrefsKeys::PPK_VIBRATION,
         &HomeViewController::vibrationOnButtonTrans,
         &HomeViewController::vibrationOffButtonTrans,
         &ComfortManager::IsVibrationOn,
         {0, 1, 0},
         {true, false, true}},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(store_.HasKey(s.key)) << "a new player has neither key";
        for (int press = 0; press < 3; ++press) {
            EXPECT_EQ(Shown(Home().*s.onFace), s.onFaceShown[press]);
            EXPECT_EQ(Shown(Home().*s.offFace), !s.onFaceShown[press]);
            const int sounds = ButtonSounds();
            PressIn(Home().*s.slot);
            EXPECT_EQ(ButtonSounds(), sounds + 1);
            // The default of -1 tells a missing key from a stored 0.
            EXPECT_EQ(store_.GetInt(s.key, -1), s.stored[press]);
        }
    }
    // Three presses are an odd number, so both settings end up opposite to a new player's.
    EXPECT_TRUE(comfort.IsReducedMotionOn());
    EXPECT_FALSE(comfort.IsVibrationOn());
    EXPECT_TRUE(ComfortManager::ReducedMotion()) << "the call the rest of the game makes";

    // A later show reads the faces from the store.
    Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
    Frame();
    ShowHome();
    EXPECT_FALSE(Shown(Home().motionOnButtonTrans));
    EXPECT_FALSE(Shown(Home().vibrationOnButtonTrans));
}

// The motion switch pressed in the fold-out, through to the screens: with reduced motion the
// home screen's panels arrive in 0.15 s instead of sliding for 0.5 s.
TEST_F(HomeViewTest, TheMotionSwitchShortensTheScreensEntrances) {
    StartGame();
    harness_.StepSeconds(1.0);
    struct Case {
        const char* name;
        bool pressFirst;  // a new player has full motion; one press reduces it
        bool inPlaceAfterAFifth;
    };
    const Case cases[] = {{"full motion", false, false}, {"reduced motion", true, true}};
    // Full motion has to come first, as the press in the second row stays in the store.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pressFirst) {
            Home().OnClickSettingButton();
            harness_.StepSeconds(1.0);
            PressIn(Home().reducedMotionButtonsTrans);
        }
        Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
        Frame();
        // Called directly and not through ShowHome, whose extra frame would add to the measured
        // time.
        Views().OnShowView(ViewType::HOME_VIEW);
        // After 0.2 s a 0.15 s entrance has landed and a 0.5 s slide has not. The next half second
        // brings the total to 0.7 s, enough for both.
        harness_.StepSeconds(0.2);
        EXPECT_EQ(Home().topPanelTrans->AnchoredPosition().y == 0.0f, c.inPlaceAfterAFifth);
        harness_.StepSeconds(0.5);
        EXPECT_EQ(Home().topPanelTrans->AnchoredPosition().y, 0.0f);
    }
}

// The vibration switch pressed in the fold-out, through to the device: the desktop haptics
// record the pulses the game asks for while it is on, and none while it is off.
TEST_F(HomeViewTest, TheVibrationSwitchGatesTheHapticPulses) {
    // With no current haptics set, the pulses arrive at the desktop instance. That instance is
    // shared by the whole process, so it is cleared both before and after the test.
    engine::Haptics::SetCurrent(nullptr);
    engine::DesktopHaptics& haptics = engine::DesktopHaptics::Instance();
    haptics.Clear();
    StartGame();
    Home().OnClickSettingButton();
    harness_.StepSeconds(1.0);
    ComfortManager::PulseHaptics(HapticPulse::Hit);
    EXPECT_EQ(haptics.TotalPulses(), 1u) << "on for a new player";
    PressIn(Home().vibrationButtonsTrans);
    ComfortManager::PulseHaptics(HapticPulse::Died);
    // The count stays at 1 because the pulse sent while the switch is off is dropped.
    EXPECT_EQ(haptics.TotalPulses(), 1u) << "off";
    PressIn(Home().vibrationButtonsTrans);
    ComfortManager::PulseHaptics(HapticPulse::Finish);
    ASSERT_EQ(haptics.TotalPulses(), 2u) << "on again";
    // The newest pulse has the shape of Finish, which shows that the dropped one was not held back
    // and sent later.
    EXPECT_FLOAT_EQ(haptics.Pulses().back().seconds,
                    ComfortManager::ShapeOf(HapticPulse::Finish).seconds);
    haptics.Clear();
}

TEST_F(HomeViewTest, EveryFoldOutButtonCarriesACaption) {
    StartGame();
    std::vector<engine::RectTransform*> slots = LeftColumn();
    for (engine::RectTransform* slot : RightColumn()) {
        slots.push_back(slot);
    }
    std::vector<std::string> captions;
    for (engine::RectTransform* slot : slots) {
        const engine::Transform* chip = slot->transform().Find("Caption", 1);
        // An assertion and not an expectation, because the next statement dereferences the chip.
        ASSERT_NE(chip, nullptr) << slot->gameObject().Name();
        captions.push_back(
            chip->Find("Text")->gameObject().GetComponent<engine::Text>()->GetText());
    }
    // The list follows the slots, left column first, so this checks order and number as well as
    // wording. The inner parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(captions, (std::vector<std::string>{"SHARE", "SOUND", "MUSIC", "MOTION", "VIBRATE",
                                                  "LEADERS", "RATE", "UPGRADE"}));
}

// The upgrade screen does not exist yet: a press plays the button sound and shows "Coming
// soon" for a moment; a second press keeps it up for the whole time again.
TEST_F(HomeViewTest, TheUpgradeButtonAnswersWithItsSoundAndComingSoon) {
    StartGame();
    Home().OnClickSettingButton();
    harness_.StepSeconds(1.0);
    engine::RectTransform* tag = Home().comingSoonTrans;
    EXPECT_FALSE(Shown(tag));
    EXPECT_EQ(tag->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->GetText(),
              "Coming soon");
    const int sounds = ButtonSounds();
    PressIn(Home().upgradeButtonTrans);
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_TRUE(Shown(tag));
    harness_.StepSeconds(1.0);
    PressIn(Home().upgradeButtonTrans);
    // The second press came 1 s after the first, so this moment lies 0.9 s past the end of the
    // first press's time and 0.1 s before the end of the second's. The following 0.2 s step
    // crosses that end.
    harness_.StepSeconds(HomeViewController::kComingSoonTime - 0.1);
    EXPECT_TRUE(Shown(tag)) << "the second press keeps it up";
    harness_.StepSeconds(0.2);
    EXPECT_FALSE(Shown(tag));

    // The views change within a few frames, so the tag disappears because the menu closed and not
    // because its time ran out.
    PressIn(Home().upgradeButtonTrans);
    Views().OnShowView(ViewType::DAILY_REWARD_VIEW);
    Frame();
    ShowHome();
    EXPECT_FALSE(Shown(tag)) << "closing the menu takes it away";
}

TEST_F(HomeViewTest, TheRateButtonOpensTheStorePage) {
    StartGame();
    Home().OnClickRateAppButton();
    // Comparing the whole list also proves that one press opened the address once.
    EXPECT_EQ(opened_, std::vector<std::string>{Settings().appUrl});
    // A search that may start no later than position 0 finds the text only at the front, so this
    // is a test for a prefix.
    EXPECT_EQ(opened_.front().rfind("https://", 0), 0u);
}

// Before any level has ended the share carries the text and the address alone, at once, and
// the menu is not captured in the level's place; once a level's screenshot exists, it goes
// with the text.
TEST_F(HomeViewTest, SharingBeforeAnyLevelSharesTheTextWithoutAPicture) {
    renderer_ =
        std::make_unique<engine::Renderer>(std::make_unique<engine::HeadlessRenderBackend>());
    // Added before the game starts, and kept alive by renderer_ until the fixture's destructor
    // removes it.
    harness_.GetEngine().AddSystem(*renderer_);
    StartGame();
    ShareManager& share = *ServicesManager::Instance()->ShareManager();
    ASSERT_FALSE(share.HasScreenshot()) << "a fresh install";
    const std::string text = "Can you beat my score!!! " + Settings().appUrl;

    Home().OnClickShareButton();
    // No frame has run since the press, so this shows that the share did not wait for a picture.
    ASSERT_EQ(sheet_.shared.size(), 1u);
    EXPECT_EQ(sheet_.shared[0].filePath, "");
    EXPECT_EQ(sheet_.shared[0].subject, "Share With");
    EXPECT_EQ(sheet_.shared[0].text, text);
    // A screenshot lands within two frames, as the request further down shows, so one started by
    // the share would have turned up by now.
    Frame(2);
    EXPECT_FALSE(share.HasScreenshot()) << "the menu is not kept as the level's picture";

    // Takes the place of a level's end, asking for the picture directly.
    share.CreateScreenshot();
    Frame(2);
    ASSERT_TRUE(share.HasScreenshot());
    Home().OnClickShareButton();
    ASSERT_EQ(sheet_.shared.size(), 2u);
    // The path comes from the manager, so the test does not depend on where the scratch folder
    // lies.
    EXPECT_EQ(sheet_.shared[1].filePath, share.ScreenshotFilePath());
    EXPECT_EQ(sheet_.shared[1].text, text);
}

}  // namespace
}  // namespace Tarnwick
