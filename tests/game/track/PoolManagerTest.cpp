/*
 * Checks how the pools choose between reuse and cloning, by asking for platforms, corners, items
 * and obstacles and comparing the addresses that come back. A request gets the earliest made
 * object whose own active flag is off and whose kind or id matches, and otherwise a new clone,
 * added to that pool's list. Asking does not claim an object: it stays free until the caller
 * activates it, and deactivating it gives it back. The tests therefore steer each outcome through
 * SetActive and read the list sizes to see whether a clone was made.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/level/CornerPlatformController.h"
#include "game/level/PlatformController.h"
#include "game/track/ItemController.h"
#include "game/track/ObstacleController.h"
#include "tests/game/level/TrackFixture.h"

namespace Tarnwick {
namespace {

class PoolManagerTest : public TrackFixture {};

TEST_F(PoolManagerTest, HandsOutTheFirstFreeObjectElseANewInactiveClone) {
    EXPECT_TRUE(Pools().ListPlatformController().empty()) << "nothing is made ahead of need";
    PlatformController& first = Pools().GetPlatformController();
    EXPECT_FALSE(first.gameObject().ActiveSelf());
    EXPECT_EQ(first.transform().Parent(), nullptr);
    EXPECT_EQ(first.transform().Position(), engine::kVec3Zero);
    first.gameObject().SetActive(true);
    // A position unlike a new clone's, so that the check after the reuse can show that the pool
    // resets nothing.
    first.transform().SetPosition({3, 0, 40});

    PlatformController& second = Pools().GetPlatformController();
    EXPECT_NE(&first, &second);
    second.gameObject().SetActive(true);
    PlatformController& third = Pools().GetPlatformController();
    third.gameObject().SetActive(true);

    // Free the second and the first: the oldest comes back first, as it was left.
    second.gameObject().SetActive(false);
    // Freed after the second, so getting the first back shows that the order of the list decides,
    // not which object has been free longest.
    first.gameObject().SetActive(false);
    PlatformController& again = Pools().GetPlatformController();
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.gameObject().ActiveSelf());
    EXPECT_EQ(again.transform().Position(), engine::Vec3(3, 0, 40));
    again.gameObject().SetActive(true);
    EXPECT_EQ(&Pools().GetPlatformController(), &second);
    // Five requests, three objects: the last two were served by reuse.
    EXPECT_EQ(Pools().ListPlatformController().size(), 3u);
}

TEST_F(PoolManagerTest, AnObjectWhoseOwnFlagIsOnIsInUseEvenUnderAnInactiveParent) {
    PlatformController& platform = Pools().GetPlatformController();
    platform.gameObject().SetActive(true);
    engine::GameObject& holder = engine::CreateGameObject("Holder");
    platform.transform().SetParent(&holder.transform());
    // Switches off the holder alone; the platform's own flag stays on.
    holder.SetActive(false);
    EXPECT_FALSE(platform.gameObject().ActiveInHierarchy());
    // A pool that tested ActiveInHierarchy would hand out this platform while its user still holds
    // it.
    EXPECT_NE(&Pools().GetPlatformController(), &platform);
}

TEST_F(PoolManagerTest, CornersAreReusedOnlyForTheirOwnKind) {
    CornerPlatformController& left = Pools().GetCornerPlatformController(CornerType::LEFT_CORNER);
    EXPECT_EQ(left.CornerType(), CornerType::LEFT_CORNER);
    CornerPlatformController& right = Pools().GetCornerPlatformController(CornerType::RIGHT_CORNER);
    // The left corner was not activated and is still free, so only its kind keeps it from being
    // returned here.
    EXPECT_NE(&left, &right);
    EXPECT_EQ(right.CornerType(), CornerType::RIGHT_CORNER);
    right.gameObject().SetActive(true);
    // One free left corner, no free right one: a new right corner is cloned.
    CornerPlatformController& another =
        Pools().GetCornerPlatformController(CornerType::RIGHT_CORNER);
    EXPECT_NE(&another, &left);
    EXPECT_EQ(another.CornerType(), CornerType::RIGHT_CORNER);
    EXPECT_EQ(&Pools().GetCornerPlatformController(CornerType::LEFT_CORNER), &left);
    EXPECT_EQ(Pools().ListCornerPlatformController().size(), 3u);
}

TEST_F(PoolManagerTest, ItemsAreReusedOnlyForTheirOwnKind) {
    ItemController& coin = Pools().GetItemController(ItemType::COIN);
    EXPECT_EQ(coin.ItemType(), ItemType::COIN);
    ItemController& magnet = Pools().GetItemController(ItemType::MAGNET);
    EXPECT_NE(&coin, &magnet);
    EXPECT_EQ(magnet.ItemType(), ItemType::MAGNET);
    // Neither item was activated, so both are free and the kind alone picks the coin.
    EXPECT_EQ(&Pools().GetItemController(ItemType::COIN), &coin);
    EXPECT_EQ(Pools().ListItemController().size(), 2u);
}

// Spike_A and Spike_B are two spike templates with different ids.
TEST_F(PoolManagerTest, ObstaclesAreReusedOnlyForTheDrawnTemplatesId) {
    // The template is drawn at random; a fixed seed keeps the draws, and so the checks that both
    // ids turn up, the same on every run.
    engine::Random::Seed(3);
    std::set<std::string> ids;
    for (int i = 0; i < 40; ++i) {
        ObstacleController& obstacle = Pools().GetObstacleController(ObstacleType::SPIKE_OBSTACLE);
        EXPECT_FALSE(obstacle.gameObject().ActiveSelf());
        ids.insert(obstacle.ObstacleID());
        // A clone carries the id of the template it was made from.
        EXPECT_EQ(obstacle.gameObject().Name(),
                  obstacle.ObstacleID() == "Spike_A" ? "Spike A" : "Spike B");
        // Kept in use, so that no later request in this loop can be served by it.
        obstacle.gameObject().SetActive(true);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"Spike_A", "Spike_B"})) << "both templates are drawn";

    // Free only one Spike_B: a request gets it back when B is drawn, else a new Spike_A.
    ObstacleController* freeB = nullptr;
    // Runs on to the end of the list, so it keeps the last Spike_B.
    for (const auto& obstacle : Pools().ListObstacleController()) {
        if (obstacle->ObstacleID() == "Spike_B") {
            freeB = obstacle.Get();
        }
    }
    ASSERT_NE(freeB, nullptr);
    int reused = 0;
    int cloned = 0;
    for (int i = 0; i < 40; ++i) {
        freeB->gameObject().SetActive(false);
        const std::size_t before = Pools().ListObstacleController().size();
        ObstacleController& obstacle = Pools().GetObstacleController(ObstacleType::SPIKE_OBSTACLE);
        if (&obstacle == freeB) {
            ++reused;
            EXPECT_EQ(Pools().ListObstacleController().size(), before);
        } else {
            ++cloned;
            // A draw of Spike_B would have found freeB, so a clone means that Spike_A was drawn.
            EXPECT_EQ(obstacle.ObstacleID(), "Spike_A");
            EXPECT_EQ(Pools().ListObstacleController().size(), before + 1);
            // Without this the clone would be free too, the next draw of Spike_A would reuse it,
            // and the size would not grow by one.
            obstacle.gameObject().SetActive(true);
        }
    }
    // Shows that both branches above ran, as either could otherwise pass unchecked.
    EXPECT_GT(reused, 0);
    EXPECT_GT(cloned, 0);
}

TEST_F(PoolManagerTest, TemplatesSharingAnIdAreInterchangeable) {
    const engine::Template first{
        "Spinner One", [](engine::GameObject& root) { root.AddComponent<ObstacleController>(); }};
    const engine::Template second{
        "Spinner Two", [](engine::GameObject& root) { root.AddComponent<ObstacleController>(); }};
    Pools().obstacleControllerPrefabConfigurations.push_back(
        {ObstacleType::SPINNER_OBSTACLE, {{"Spinner", first}, {"Spinner", second}}});
    // The shared-id group comes after the fixture's spinner group; put it first.
    auto& groups = Pools().obstacleControllerPrefabConfigurations;
    // Index 2 is the place of the fixture's spinner group, so this line depends on the order in
    // which the fixture lists its groups.
    std::swap(groups[2], groups.back());
    ObstacleController& obstacle = Pools().GetObstacleController(ObstacleType::SPINNER_OBSTACLE);
    EXPECT_EQ(obstacle.gameObject().Name(), "Spinner One") << "the first template of the id";
    // The obstacle stays inactive, so whichever entry is drawn, the shared id matches it: 21
    // requests, one object.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(&Pools().GetObstacleController(ObstacleType::SPINNER_OBSTACLE), &obstacle);
    }
    EXPECT_EQ(Pools().ListObstacleController().size(), 1u);
}

TEST_F(PoolManagerTest, ANewerPoolManagerReplacesTheOlderOne) {
    PoolManager* older = &Pools();
    engine::GameObject& newer = engine::CreateGameObject("Second PoolManager");
    PoolManager& replacement = newer.AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), &replacement);
    // Looked up by name, because a reference to the destroyed manager may no longer be used.
    EXPECT_EQ(harness_.Find("PoolManager"), nullptr) << "the older one's object is gone";
    (void)older;
    // Destroys at once, without a frame step, so the next line can already see that no instance is
    // left.
    engine::DestroyImmediate(newer);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarnwick
