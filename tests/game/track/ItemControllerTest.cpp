/*
 * Runs the track's items through their whole life: pulled by the magnet, picked up, recycled
 * behind the pencil and handed out again by the pool. The magnet tests place a coin out of reach
 * and then move the pencil, which chooses the moment the pull can begin. Positions are compared
 * exactly where nothing may move and by inequality where a coin is flying. Two tables cover the
 * timed modes and the recycling distances, restarting the scene for each row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/CoinManager.h"
#include "game/track/ItemController.h"
#include "tests/game/track/PiecesFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec3;

class ItemControllerTest : public PiecesFixture {
protected:
    // A coin at the pencil's height, `ahead` units along the path from it, `up` above it.
    ItemController& CoinAhead(float ahead, float up = 1.0f) {
        // The default height of 1 puts the coin level with the pencil, since the player's position
        // is on the path.
        return PlaceItem(ItemType::COIN, PlayerPosition() + Vec3(0, up, ahead));
    }
    // Moves the standing pencil along the path.
    void MovePlayerTo(float z) { Player().transform().SetPosition({0, 0, z}); }
    float CoinZ(const ItemController& coin) { return coin.transform().Position().z; }
};

TEST_F(ItemControllerTest, ACoinIsPulledOnlyOnceThePencilIsWithinReachOnTheGround) {
    StartPlaying();
    ItemController& coin = CoinAhead(60.0f);
    const Vec3 start = coin.transform().Position();
    Player().ActiveMagnetMode();
    StepSeconds(0.5);
    EXPECT_EQ(coin.transform().Position(), start) << "60 units away: out of reach";

    // The distances of 50.5 and 49.5 lie on either side of the reach of 50. Moving the pencil and
    // not the coin keeps the coin's position exact, so any movement is due to the pull.
    MovePlayerTo(start.z - 50.5f);
    StepSeconds(0.2);
    EXPECT_EQ(coin.transform().Position(), start) << "50.5 units away: still out of reach";

    MovePlayerTo(start.z - 49.5f);
    // At 60 frames a second three frames cover about 5 units, so asking for more than 3 leaves
    // room for a pull that begins a frame late.
    Step(3);
    EXPECT_LT(CoinZ(coin), start.z - 3.0f) << "within 50 units it flies at 100 units a second";
    // The remaining distance is under 50 units, which takes less than half a second at 100 units a
    // second.
    StepSeconds(0.6);
    EXPECT_FALSE(coin.gameObject().ActiveSelf()) << "it reached the pencil and was taken";
    EXPECT_EQ(Coins().CollectedCoins(), 1);
}

TEST_F(ItemControllerTest, TheMagnetsReachIsMeasuredAlongTheGround) {
    StartPlaying();
    // 45 units ahead and 30 up: 54 units away in space, but 45 on the ground.
    ItemController& coin = CoinAhead(45.0f, 30.0f);
    const Vec3 start = coin.transform().Position();
    // Checked before the magnet is switched on, so the pull seen afterwards can only come from it.
    Step(2);
    EXPECT_EQ(coin.transform().Position(), start) << "no magnet, no pull";
    Player().ActiveMagnetMode();
    Step(3);
    // Only the reach ignores height; the flight itself also goes down towards the pencil.
    EXPECT_LT(coin.transform().Position().y, start.y) << "pulled down towards the pencil";
    EXPECT_LT(CoinZ(coin), start.z);
}

TEST_F(ItemControllerTest, APulledCoinKeepsFlyingAfterTheMagnetEnds) {
    StartPlaying();
    // Must be set before the mode starts, so that the magnet lasts only 1 s.
    Player().magnetModeActiveTime = 1;
    ItemController& coin = CoinAhead(60.0f);
    Player().ActiveMagnetMode();
    StepSeconds(0.9);
    // At 0.9 s the magnet has a tenth of a second left, enough to catch the coin. By 1.05 s it is
    // over, while the coin has flown at most 15 of its 49.5 units and is still on its way.
    MovePlayerTo(CoinZ(coin) - 49.5f);
    StepSeconds(0.15);
    ASSERT_FALSE(Player().IsActiveMagnetMode()) << "the magnet has run out";
    ASSERT_TRUE(coin.gameObject().ActiveSelf());
    const float afterMode = CoinZ(coin);
    Step(2);
    EXPECT_LT(CoinZ(coin), afterMode) << "still flying";
    StepSeconds(0.6);
    EXPECT_FALSE(coin.gameObject().ActiveSelf());
    EXPECT_EQ(Coins().CollectedCoins(), 1);
}

TEST_F(ItemControllerTest, APulledCoinStopsWhenThePencilDiesAndStaysAfterTheRevive) {
    StartPlaying();
    ItemController& coin = CoinAhead(60.0f);
    Player().ActiveMagnetMode();
    // Taking every segment does not end the run at once: the pencil lives long enough for the pull
    // to begin at about 0.25 s and is dead by the check at about 0.55 s.
    Player().UpdatePencilBody(-Segments());
    StepSeconds(0.15);
    MovePlayerTo(CoinZ(coin) - 49.5f);
    StepSeconds(0.1);
    // The coin was placed at 60, so being below 59.5 proves that it was already flying before the
    // pencil died.
    ASSERT_LT(CoinZ(coin), 60.0f - 0.5f) << "the pull has begun";
    StepSeconds(0.3);
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Died);
    const Vec3 stopped = coin.transform().Position();
    // At its flying speed a coin still being pulled would cover far more than the remaining
    // distance in this time.
    StepSeconds(1.5);
    EXPECT_EQ(coin.transform().Position(), stopped);
    EXPECT_TRUE(coin.gameObject().ActiveSelf());

    Manager().SetContinueGame();
    StepSeconds(2.0);
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    EXPECT_EQ(coin.transform().Position(), stopped) << "a revive does not resume the pull";
    EXPECT_EQ(Coins().CollectedCoins(), 0);
}

TEST_F(ItemControllerTest, EachPickUpAddsExactlyOne) {
    StartPlaying();
    PlaceItem(ItemType::PENCIL, PlayerPosition());
    // The wait lets the new segment arrive before it is counted.
    StepSeconds(0.5);
    EXPECT_EQ(Segments(), Player().initialBodyAmount + 1);
    EXPECT_TRUE(Effects().ListCollectCoinItemEffect().empty()) << "a pencil item has no burst";

    ItemController& coin = PlaceItem(ItemType::COIN, PlayerPosition());
    Step();
    EXPECT_FALSE(coin.gameObject().ActiveSelf());
    StepSeconds(0.5);
    EXPECT_EQ(Coins().CollectedCoins(), 1);
    EXPECT_EQ(TimesPlayed(Sound().CollectCoinItem()), 1);
    EXPECT_EQ(Effects().ListCollectCoinItemEffect().size(), 1u);
    // The same total as after the pencil item, so the coin added no segment of its own.
    EXPECT_EQ(Segments(), Player().initialBodyAmount + 1);
}

// Pointers to members let the one test below run on the magnet and the shield: each row names the
// clip, the query for the mode, its duration and its list of bursts.
struct ModeCase {
    ItemType itemType;
    const SoundManager::Clip& (SoundManager::*clip)() const;
    bool (PlayerController::*isActive)() const;
    int PlayerController::*activeTime;
    const std::vector<engine::Ref<engine::ParticleSystem>>& (EffectManager::*bursts)() const;
};

const ModeCase kModeCases[] = {
    {ItemType::MAGNET, &SoundManager::EnableMagnetMode, &PlayerController::IsActiveMagnetMode,
     &PlayerController::magnetModeActiveTime, &EffectManager::ListCollectMagnetItemEffect},
    {ItemType::SHIELD, &SoundManager::EnableShieldMode, &PlayerController::IsActiveShieldMode,
     &PlayerController::shieldModeActiveTime, &EffectManager::ListCollectShieldItemEffect},
};

TEST_F(ItemControllerTest, ASecondModeItemSoundsAndBurstsButNeitherRestartsNorExtends) {
    for (const ModeCase& mode : kModeCases) {
        SCOPED_TRACE(static_cast<int>(mode.itemType));
        StartPlaying();
        const double activeTime = Player().*mode.activeTime;
        ClearSounds();
        PlaceItem(mode.itemType, PlayerPosition());
        Step();
        ASSERT_TRUE((Player().*mode.isActive)());
        StepSeconds(1.0);
        // Picked up about 1 s into the mode. It plays its clip and needs a second burst, as the
        // first is still busy, but must leave the remaining time alone.
        PlaceItem(mode.itemType, PlayerPosition());
        Step();
        EXPECT_EQ(TimesPlayed((Sound().*mode.clip)()), 2);
        EXPECT_EQ((Effects().*mode.bursts)().size(), 2u) << "the first burst is still busy";

        // The checks fall about 0.1 s before and 0.05 s after the first pick-up's end. A restarted
        // mode would run on for about another second and fail the second check.
        StepSeconds(activeTime - 1.0 - 0.1);
        EXPECT_TRUE((Player().*mode.isActive)());
        StepSeconds(0.15);
        EXPECT_FALSE((Player().*mode.isActive)()) << "over at the first pick-up's time";
    }
}

struct RecycleCase {
    const char* what;
    Vec3 offset;  // from the pencil
    bool living;
    bool recycled;
};

// The third row shows that sideways distance counts: √(12² + 10²) is about 15.6, past the limit
// although the item is only 10 behind. The item far ahead stays, so it must be behind as well as
// distant.
const RecycleCase kRecycleCases[] = {
    {"16 behind the living pencil", {0, 0, -16}, true, true},
    {"14 behind", {0, 0, -14}, true, false},
    {"10 behind, 12 aside: 15.6 away", {12, 0, -10}, true, true},
    {"far ahead", {0, 0, 200}, true, false},
    {"16 behind a pencil that is not living", {0, 0, -16}, false, false},
};

TEST_F(ItemControllerTest, AnItemIsRecycledOnlyWellBehindTheLivingPencil) {
    for (const RecycleCase& c : kRecycleCases) {
        SCOPED_TRACE(c.what);
        if (c.living) {
            StartPlaying();
        } else {
            // Leaves the pencil not yet living, and an item 16 behind then stays. Gates differ
            // here, as they are freed in either state.
            StartLevel();
        }
        ItemController& item = PlaceItem(ItemType::COIN, PlayerPosition() + c.offset);
        Step(2);
        EXPECT_EQ(item.gameObject().ActiveSelf(), !c.recycled);
    }
}

TEST_F(ItemControllerTest, EveryPlacementSpinsAtItsOwnSpeedAboutTheWorldsUp) {
    StartPlaying();
    // Thirty units ahead is out of the pencil's touch and not behind it, so the item is neither
    // taken nor recycled while it is watched.
    ItemController& item = PlaceItem(ItemType::MAGNET, PlayerPosition() + Vec3(0, 0, 30));
    const float first = item.RotatingSpeed();
    const Vec3 before = item.transform().Forward();
    Step();
    const float turned = engine::Angle(before, item.transform().Forward());
    // The speed is in degrees a second: at 60 frames a second, 150 to 350 turns the item by about
    // 2.5 to 5.8 degrees in one frame.
    EXPECT_NEAR(turned, first * kFrameTime, 1e-2);
    EXPECT_NEAR(item.transform().Up().y, 1.0f, 1e-5f) << "it turns about the vertical only";

    // Switching the item off frees it for the pool, so the next placement of the same type reuses
    // it and must give it a new speed.
    item.gameObject().SetActive(false);
    ItemController& again = PlaceItem(ItemType::MAGNET, PlayerPosition() + Vec3(0, 0, 30));
    ASSERT_EQ(&again, &item) << "the pool hands the same item out again";
    const float second = again.RotatingSpeed();
    EXPECT_NE(second, first);
    for (float speed : {first, second}) {
        EXPECT_GE(speed, 150.0f);
        EXPECT_LE(speed, 350.0f);
    }
}

}  // namespace
}  // namespace Tarnwick
