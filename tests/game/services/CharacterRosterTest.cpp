// The character roster: the content's skins, free and paid entries, unlocking with coins, and
// entries that share a name sharing one flag.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/scenes/CharacterTemplate.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CharacterInforController.h"
#include "game/services/CoinManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

// Services are started in the constructor, so the roster is there before a test body runs.
class CharacterRosterTest : public ServicesFixture {
protected:
    CharacterRosterTest() { StartServices(); }
    CharacterContainer& Roster() { return *Services().CharacterContainer(); }

    // Each call instantiates the entry's template anew, so two clones of one index are separate
    // objects that have only the stored state in common. The index must be within the roster.
    CharacterInforController& Clone(int index) {
        return *engine::Instantiate(Roster().CharacterInforControllers()[index])
                    .GetComponent<CharacterInforController>();
    }
};

TEST_F(CharacterRosterTest, TheRosterHasEightOrMoreSkinsTheFirstFreeAndPricesRising) {
    const auto& skins = Roster().CharacterConfigurations();
    ASSERT_GE(skins.size(), 8u);
    // One template for each configuration, so an index valid in one list is valid in the other.
    ASSERT_EQ(Roster().CharacterInforControllers().size(), skins.size());
    EXPECT_EQ(skins[0].characterPrice, 0);
    std::set<std::string> names;
    std::set<const engine::Texture*> textures;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i].characterName);
        // Each price must be strictly above the one before. As the first is 0, every later skin
        // costs something.
        if (i > 0) {
            EXPECT_GT(skins[i].characterPrice, skins[i - 1].characterPrice);
        }
        names.insert(skins[i].characterName);
        ASSERT_NE(skins[i].pencilBodyTexture, nullptr);
        EXPECT_GE(skins[i].pencilBodyTexture->Width(), 64);
        textures.insert(skins[i].pencilBodyTexture.get());
        EXPECT_NE(skins[i].lockedColor, skins[i].unlockedColor);
    }
    // A set drops duplicates, so equal sizes mean that no name is used twice. That matters because
    // the name is the key of the unlock flag. Textures are compared by pointer: each skin needs
    // its own object.
    EXPECT_EQ(names.size(), skins.size());
    EXPECT_EQ(textures.size(), skins.size());
}

TEST_F(CharacterRosterTest, FreeEntriesUnlockThemselvesAndPaidOnesWaitLocked) {
    CharacterInforController& free = Clone(0);
    CharacterInforController& paid = Clone(1);
    EXPECT_TRUE(free.IsUnlocked());
    // Nothing called Unlock here; cloning the free entry and asking for its state is enough to
    // leave the flag in the store.
    EXPECT_EQ(store_.GetInt(free.characterName), 1) << "stored under the bare name";
    EXPECT_FALSE(store_.HasUnflushedWrites()) << "flushed at once";
    EXPECT_FALSE(paid.IsUnlocked());
    // Asks for the key itself, since a stored 0 would also count as a write for an entry that is
    // merely locked.
    EXPECT_FALSE(store_.HasKey(paid.characterName));

    EXPECT_EQ(free.meshRenderer->material->Color(), free.unlockedColor);
    EXPECT_EQ(paid.meshRenderer->material->Color(), paid.lockedColor);
    EXPECT_EQ(paid.meshRenderer->material->MainTexture(), paid.PencilBodyTexture());
    // Compares the pointers, not the colours: with one shared material, painting the paid clone
    // locked would repaint the free one too.
    EXPECT_NE(free.meshRenderer->material, paid.meshRenderer->material)
        << "each clone paints its own material";
}

TEST_F(CharacterRosterTest, UnlockingPaysThePriceAndStaysUnlockedForLaterClones) {
    Services().CoinManager()->SetTotalCoins(250);
    CharacterInforController& entry = Clone(1);
    ASSERT_EQ(entry.CharacterPrice(), 100);
    // Drops whatever was recorded during setup, so that the list below holds only the sounds
    // Unlock plays.
    Recorder().Clear();
    entry.Unlock();
    EXPECT_EQ(OneShots(), std::vector<std::string>{"unlock"});
    EXPECT_TRUE(entry.IsUnlocked());
    EXPECT_FALSE(store_.HasUnflushedWrites());
    EXPECT_EQ(entry.meshRenderer->material->Color(), entry.unlockedColor);
    // The flag and the colour are checked right after Unlock, but the coin total only after 0.3
    // seconds and one more frame. It must then be 250 - 100 = 150.
    harness_.StepSeconds(0.3 + 1.0 / 60.0);
    EXPECT_EQ(Services().CoinManager()->TotalCoins(), 150);

    // A fresh clone never had Unlock called on it, so it can only know its state from the store,
    // and it must paint itself to match.
    CharacterInforController& again = Clone(1);
    EXPECT_TRUE(again.IsUnlocked());
    EXPECT_EQ(again.meshRenderer->material->Color(), again.unlockedColor);
}

TEST_F(CharacterRosterTest, EntriesWithOneNameShareOneFlag) {
    CharacterConfiguration twin = Roster().CharacterConfigurations()[2];
    const engine::Template first = CharacterTemplate(twin);
    // The two templates now differ in price but not in name, which shows that the price plays no
    // part in the key.
    twin.characterPrice += 50;
    const engine::Template second = CharacterTemplate(twin);
    auto& a = *engine::Instantiate(first).GetComponent<CharacterInforController>();
    auto& b = *engine::Instantiate(second).GetComponent<CharacterInforController>();
    EXPECT_FALSE(b.IsUnlocked());
    a.Unlock();
    // The second clone existed before the first was unlocked, so it must look the flag up when
    // asked and not keep the answer from its creation.
    EXPECT_TRUE(b.IsUnlocked());
}

TEST_F(CharacterRosterTest, TheSelectedIndexIsStoredAndFlushedAtOnce) {
    EXPECT_EQ(Roster().SelectedCharacterIndex(), 0);
    Roster().SetSelectedCharacterIndex(3);
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER), 3);
    EXPECT_FALSE(store_.HasUnflushedWrites());
    EXPECT_EQ(Roster().SelectedCharacterIndex(), 3);
}

TEST_F(CharacterRosterTest, MovingAnEntryShiftsItInTheWorld) {
    CharacterInforController& entry = Clone(0);
    entry.SetSequenceNumber(4);
    // Moves add up: 20 forward and 5 back leave the entry at z = 15, and its sequence number stays
    // as set.
    entry.MoveByVector({0, 0, 20});
    entry.MoveByVector({0, 0, -5});
    EXPECT_EQ(entry.transform().Position(), engine::Vec3(0, 0, 15));
    EXPECT_EQ(entry.SequenceNumber(), 4);
}

}  // namespace
}  // namespace Tarnwick
