// The character screen over the carousel: locked and unlocked skins, unlocking with enough and
// with too few coins, selecting a skin and closing, all pressed through the real UI.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/HomeManager.h"
#include "tests/game/ui/CharacterFixture.h"

namespace Tarnwick {
namespace {

class CharacterViewTest : public CharacterFixture {
protected:
    engine::Button& Select() { return *View().selectButton; }
    engine::Button& Unlock() { return *View().unlockButton; }
    int TotalCoins() { return ServicesManager::Instance()->CoinManager()->TotalCoins(); }
    engine::Vec4 Tint(int index) { return Entry(index).meshRenderer->material->Color(); }

    void Press(engine::Button& button) { pointer_.Tap(harness_, CentreOf(button)); }

    // Goes `spaces` skins on (back, when negative) with one drag and lets the row settle.
    void Browse(int spaces) {
        engine::Vec2 at = StagePoint();
        pointer_.Press(at);
        harness_.Step(1, kFrame);
        // Each frame's 32 pixels move the row 0.8 units, a quarter of a space; a finger that
        // moves left brings the later skins in.
        const float step = spaces > 0 ? -32.0f : 32.0f;
        for (int i = 0; i < 4 * std::abs(spaces); ++i) {
            at.x += step;
            pointer_.MoveTo(at);
            harness_.Step(1, kFrame);
        }
        pointer_.Release();
        harness_.StepSeconds(0.5);
    }

    void ExpectLockedShown(int price, bool pressable) {
        EXPECT_TRUE(Unlock().gameObject().ActiveInHierarchy());
        EXPECT_FALSE(Select().gameObject().ActiveInHierarchy());
        EXPECT_TRUE(View().charPriceText->gameObject().ActiveInHierarchy());
        EXPECT_EQ(View().charPriceText->GetText(), std::to_string(price));
        EXPECT_EQ(Unlock().IsInteractable(), pressable);
    }

    // Out of reach, the unlock button's face is drawn an opaque grey instead of orange, so it
    // reads as locked at a glance (the button tints its face in the frame after a change).
    void ExpectUnlockFaceShows(bool pressable) {
        const engine::Graphic& face = *Unlock().TargetGraphic();
        const engine::Vec4 drawn = face.Color() * face.Tint();
        EXPECT_EQ(drawn.x - drawn.z > 0.5f, pressable) << "orange only when it can be pressed";
        EXPECT_FLOAT_EQ(drawn.w, 1.0f);
    }

    // An unlocked skin offers select; the skin in use says so instead of "OWNED".
    void ExpectUnlockedShown(bool inUse) {
        EXPECT_TRUE(Select().gameObject().ActiveInHierarchy());
        EXPECT_FALSE(Unlock().gameObject().ActiveInHierarchy());
        EXPECT_FALSE(View().charPriceText->gameObject().ActiveInHierarchy()) << "no price shown";
        EXPECT_EQ(View().charStateText->GetText(), inUse ? "IN USE" : "OWNED");
        EXPECT_EQ(View().inUseMark->ActiveInHierarchy(), inUse) << "the tick marks the skin in use";
        EXPECT_EQ(View().selectCaptionText->GetText(), inUse ? "SELECTED" : "SELECT");
    }

    // Runs until the screens have led to the next scene through "Loading".
    void WaitForNextScene() { harness_.StepSeconds(3.0); }
};

TEST_F(CharacterViewTest, ALockedSkinShowsItsPriceAndCanBeUnlockedOnlyWhenTheWalletCoversIt) {
    struct Case {
        int coins;
        bool pressable;
    };
    // Skin 4 costs 450.
    const Case cases[] = {{449, false}, {450, true}, {5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        StartCharacterScene(4, c.coins);
        ASSERT_EQ(Entry(4).CharacterPrice(), 450);
        ExpectLockedShown(450, c.pressable);
        ExpectUnlockFaceShows(c.pressable);
        EXPECT_EQ(View().charNameText->GetText(), NameShownFor(4));
        EXPECT_EQ(View().totalCoinsText->GetText(), std::to_string(c.coins));
        EXPECT_EQ(Tint(4), Entry(4).lockedColor);
    }
}

TEST_F(CharacterViewTest, AnUnlockedSkinShowsTheSelectButtonAndNoPrice) {
    StartCharacterScene(0, 5000);
    ExpectUnlockedShown(true);
    EXPECT_EQ(Tint(0), Entry(0).unlockedColor);

    // Browsing on to a locked skin and back again swaps the buttons each time.
    Browse(1);
    ASSERT_EQ(Current(), 1);
    ExpectLockedShown(Entry(1).CharacterPrice(), true);
    Browse(-1);
    ASSERT_EQ(Current(), 0);
    ExpectUnlockedShown(true);
}

TEST_F(CharacterViewTest, UnlockingPaysThePriceAndOffersTheSkinAtOnce) {
    StartCharacterScene(1, 250);
    ASSERT_EQ(Entry(1).CharacterPrice(), 100);
    Press(Unlock());
    EXPECT_EQ(OneShots(), std::vector<std::string>{"unlock"}) << "no button sound of its own";
    EXPECT_TRUE(Entry(1).IsUnlocked());
    EXPECT_EQ(store_.GetInt(Entry(1).characterName), 1);
    EXPECT_FALSE(store_.HasUnflushedWrites());
    EXPECT_EQ(Tint(1), Entry(1).unlockedColor);
    ExpectUnlockedShown(true);  // the scene starts with skin 1 as the stored choice

    // The wallet counts down while the screen stays.
    harness_.StepSeconds(0.35);
    EXPECT_EQ(TotalCoins(), 150);
    EXPECT_EQ(View().totalCoinsText->GetText(), "150");
    EXPECT_EQ(ActiveScene(), "Character");
}

// A skin brought to the front while the last price is still being counted off is offered only
// when the coins left after that payment cover it (two quick payments add up: see the
// wallet's tests).
TEST_F(CharacterViewTest, ASkinBrowsedToDuringAPaymentIsCheckedAgainstWhatWillBeLeft) {
    const int first = 100;   // skin 1
    const int second = 200;  // skin 2
    struct Case {
        int coins;
        bool secondPressable;
    };
    const Case cases[] = {{first + second - 1, false}, {first + second, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        StartCharacterScene(1, c.coins);
        store_.DeleteKey(Entry(1).characterName);  // locked again after the last case
        View().UpdateCharacterInfor(Entry(1));
        ASSERT_EQ(Entry(1).CharacterPrice(), first);
        ASSERT_EQ(Entry(2).CharacterPrice(), second);
        Press(Unlock());
        // Skin 2 comes to the front before the payment's wait and count (0.3 s) are over.
        harness_.Step(3, kFrame);
        View().UpdateCharacterInfor(Entry(2));
        ASSERT_NE(TotalCoins(), c.coins - first) << "the payment is still under way";
        ExpectLockedShown(second, c.secondPressable);
        harness_.StepSeconds(0.5);
        EXPECT_EQ(TotalCoins(), c.coins - first);
    }
}

TEST_F(CharacterViewTest, WithTooFewCoinsTheUnlockButtonDoesNothing) {
    StartCharacterScene(1, 99);
    Press(Unlock());
    harness_.StepSeconds(0.5);
    EXPECT_FALSE(Entry(1).IsUnlocked());
    EXPECT_FALSE(store_.HasKey(Entry(1).characterName));
    EXPECT_EQ(TotalCoins(), 99);
    EXPECT_EQ(Tint(1), Entry(1).lockedColor);
    for (const std::string& clip : OneShots()) {
        EXPECT_NE(clip, "unlock");
    }
    ExpectLockedShown(100, false);
}

TEST_F(CharacterViewTest, SelectingStoresTheSkinAndTheHomePencilWearsIt) {
    StartCharacterScene(0, 0);
    store_.SetInt(Entry(2).characterName, 1);
    Browse(2);
    ASSERT_EQ(Current(), 2);
    ExpectUnlockedShown(false);

    audio_.Recorder()->Clear();
    Press(Select());
    EXPECT_EQ(OneShots(), std::vector<std::string>{"button"});
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER), 2);
    EXPECT_FALSE(store_.HasUnflushedWrites());
    WaitForNextScene();
    ASSERT_EQ(ActiveScene(), "Home");
    const auto& skins =
        ServicesManager::Instance()->CharacterContainer()->CharacterConfigurations();
    EXPECT_EQ(harness_.Find("HomeManager")
                  ->GetComponent<HomeManager>()
                  ->pencilBodyMaterial->MainTexture(),
              skins[2].pencilBodyTexture);
}

TEST_F(CharacterViewTest, ClosingLeadsHomeWithTheSelectionUnchanged) {
    StartCharacterScene(3, 0);
    Browse(2);
    ASSERT_EQ(Current(), 5);
    audio_.Recorder()->Clear();
    Press(CloseButton());
    EXPECT_EQ(OneShots(), std::vector<std::string>{"button"});
    WaitForNextScene();
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER), 3);
}

}  // namespace
}  // namespace Tarnwick
