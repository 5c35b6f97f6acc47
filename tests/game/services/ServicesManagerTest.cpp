// The registry: one survives every scene load with its services, later copies destroy
// themselves while waking, and a first run with an empty store reads every default.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/CharacterContainer.h"
#include "game/services/CoinManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

using ServicesManagerTest = ServicesFixture;

// Nothing is written to the store before StartServices, so whatever the checks find there was put
// in by the services during loading and the first frame.
TEST_F(ServicesManagerTest, FirstRunWithAnEmptyStoreReadsEveryDefault) {
    StartServices();
    ServicesManager& services = Services();
    ASSERT_NE(services.CoinManager(), nullptr);
    EXPECT_EQ(services.CoinManager()->TotalCoins(), services.CoinManager()->initialCoins);
    EXPECT_FALSE(services.SoundManager()->IsSoundOff());
    EXPECT_FALSE(services.SoundManager()->IsMusicOff());
    EXPECT_EQ(services.CharacterContainer()->SelectedCharacterIndex(), 0);
    EXPECT_EQ(services.DailyRewardManager()->TimeRemainsTillNextReward(), 0);
    EXPECT_FALSE(services.LeaderboardManager()->IsSetUsername());
    // The fallback equals the expected value, so this holds for an absent key as well as for a
    // stored 1.
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1), 1);
    ASSERT_NE(services.AdManager(), nullptr);
    // The keys their owners create when they start, and nothing of the wallet's.
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SOUND, -1), 1);
    // The fallback of -1 differs from the expected value here and in the checks around it, so an
    // absent key fails the test instead of passing as a default.
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_MUSIC, -1), 1);
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, -1), 0);
    EXPECT_EQ(store_.GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, -1), 0);
    EXPECT_FALSE(store_.HasKey(PlayerPrefsKeys::PPK_TOTAL_COINS));
    EXPECT_FALSE(store_.HasKey(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD));
}

TEST_F(ServicesManagerTest, EveryServiceLivesUnderTheRegistryAndSurvivesSceneLoads) {
    StartServices();
    ServicesManager& services = Services();
    services.CoinManager()->SetCollectedCoins(37);
    // The scene's builder instantiates the template again, so this load brings a second registry
    // that has to give way to the first.
    harness_.LoadScene(kScene);
    harness_.Step(3);

    EXPECT_EQ(ServicesManager::Instance(), &services);
    // The 37 was set before the second load, so finding it again shows that the same coin manager
    // is still in use, not a fresh one.
    EXPECT_EQ(services.CoinManager()->CollectedCoins(), 37);
    EXPECT_EQ(&services.gameObject().GetScene(), &harness_.GetEngine().Scenes().PersistentScene());
    const engine::Component* components[] = {
        services.SoundManager(),       services.CoinManager(),        services.ShareManager(),
        services.CharacterContainer(), services.DailyRewardManager(), services.LeaderboardManager(),
        services.NotificationManager()};
    for (const engine::Component* component : components) {
        ASSERT_NE(component, nullptr);
        // Comparing roots covers a service at any depth below the registry, and one that sits on
        // the registry's own object.
        EXPECT_EQ(&component->transform().Root(), &services.transform());
    }
}

TEST_F(ServicesManagerTest, ASecondRegistryDestroysItselfWhileWakingAndNeverStarts) {
    StartServices();
    ServicesManager& first = Services();
    first.CoinManager()->SetCollectedCoins(12);
    // The first registry stored this key when it started. With the key deleted, its return would
    // show that another sound manager had started.
    store_.DeleteKey(PlayerPrefsKeys::PPK_SOUND);

    engine::GameObject& copy = engine::Instantiate(ServicesTemplate(Settings()));
    // The copy is expected to be gone when Instantiate returns, so the test asks this handle and
    // does not touch the object again.
    const engine::Ref<engine::GameObject> copyRef(copy);
    EXPECT_FALSE(copyRef.IsAlive()) << "destroyed within its creation step";
    // Gives a start step that was still pending two frames in which to run and store the key.
    harness_.Step(2);

    EXPECT_EQ(ServicesManager::Instance(), &first);
    EXPECT_EQ(first.CoinManager()->CollectedCoins(), 12);
    // The copy's sound manager never reached its start step, which would store the switch.
    EXPECT_FALSE(store_.HasKey(PlayerPrefsKeys::PPK_SOUND));
    int registries = 0;
    // The surviving registry sits in the persistent scene, so a count over the active scene alone
    // would miss it.
    for (engine::Scene* scene : {&harness_.GetEngine().Scenes().PersistentScene(),
                                 &harness_.GetEngine().Scenes().ActiveScene()}) {
        for (const engine::GameObject* root : scene->Roots()) {
            registries += root->GetComponent<ServicesManager>() != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(registries, 1);
}

}  // namespace
}  // namespace Tarnwick
