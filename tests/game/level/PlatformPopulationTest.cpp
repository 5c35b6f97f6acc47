/*
 * Lays planned platforms through the track builder and checks the items, gates and obstacles that
 * appear on them. Lay starts the builder with a plan, creates one platform per entry and compares
 * the active pooled pieces before and after each call to learn which ones that platform placed.
 * Population then expresses their positions in the platform's own axes, so the same checks work on
 * straight and turned runs. The pools live as long as the fixture, so a test that lays several
 * plans deactivates pieces between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/level/PlatformController.h"
#include "game/track/BoosterController.h"
#include "game/track/DetractorController.h"
#include "game/track/ItemController.h"
#include "game/track/ObstacleController.h"
#include "tests/game/level/TrackFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec2;
using engine::Vec3;

// The pieces one platform placed, with where they stand in its axes.
struct Population {
    // Plain pointers to pooled objects; a Population owns none of them, and copying one copies the
    // pointers.
    PlatformController* platform = nullptr;
    std::vector<ItemController*> items;
    std::vector<BoosterController*> boosters;
    std::vector<DetractorController*> detractors;
    std::vector<ObstacleController*> obstacles;

    // (across, along) from the platform's origin, in its axes.
    Vec2 Offset(const engine::Component& piece) const {
        // Projecting the difference on the platform's right and forward axes removes its heading.
        // On a platform facing -x, a piece 8 further towards -x gets the offset (0, 8), the same
        // as a piece 8 further towards +z on an unturned one.
        const Vec3 d = piece.transform().Position() - platform->transform().Position();
        return {engine::Dot(d, platform->transform().Right()),
                engine::Dot(d, platform->transform().Forward())};
    }
    int Count(ItemType type) const {
        return static_cast<int>(std::count_if(
            items.begin(), items.end(), [type](auto* item) { return item->ItemType() == type; }));
    }
    // Mixes the four kinds as base pointers, for checks that do not care what a piece is.
    std::vector<engine::Component*> All() const {
        std::vector<engine::Component*> all(items.begin(), items.end());
        all.insert(all.end(), boosters.begin(), boosters.end());
        all.insert(all.end(), detractors.begin(), detractors.end());
        all.insert(all.end(), obstacles.begin(), obstacles.end());
        return all;
    }
};

// Builds a plan entry with the given amounts. The boost range 2 to 4 and detract range 1 to 3 are
// fixed here, and the gate checks below rely on them. The empty and last-of-path flags are left
// for the caller to set.
PlatformParams Planned(int coins, int pencils, float magnet, float shield, int boosters,
                       int detractors, int obstacles) {
    ItemParams items;
    items.SetCoinItemAmount(coins);
    items.SetPencilItemAmount(pencils);
    items.SetMagnetItemFrequency(magnet);
    items.SetShieldItemFrequency(shield);
    PlatformParams platform;
    platform.SetItemParams(items);
    platform.SetBoosterAmount(boosters);
    platform.SetMinBoostUpAmount(2);
    platform.SetMaxBoostUpAmount(4);
    platform.SetDetractorAmount(detractors);
    platform.SetMinDetractAmount(1);
    platform.SetMaxDetractAmount(3);
    platform.SetObstacleAmount(obstacles);
    return platform;
}

// Whether `offset` is one of `points` around a centre 8 apart along the path; returns that
// centre's along-offset.
template <std::size_t N>
bool AtPointOf(const Vec2& offset, const Vec2 (&points)[N], float& centre) {
    // Takes each possible centre off the along-offset and compares the rest with the points. For a
    // point (2, 1), a piece at (2, -7) matches the centre -8, since -7 + 8 = 1. The first match
    // wins, so the centre is unambiguous only while no two points of a group share an
    // across-offset and lie 8 or 16 apart along the path. Without a match, centre keeps the
    // caller's value.
    for (float c : {-8.0f, 0.0f, 8.0f}) {
        for (const Vec2& point : points) {
            if (std::abs(offset.x - point.x) < 1e-3f && std::abs(offset.y - c - point.y) < 1e-3f) {
                centre = c;
                return true;
            }
        }
    }
    return false;
}

// Adds to the track fixture the means to tell which pooled pieces belong to which platform.
class PlatformPopulationTest : public TrackFixture {
protected:
    // Lays the whole plan, collecting what each platform placed.
    std::vector<Population> Lay(std::vector<PlatformParams> plan, const nlohmann::json& entry) {
        // Read before the plan is moved into Begin, after which its size can no longer be relied
        // on.
        const std::size_t count = plan.size();
        Begin(MakeConfiguration(entry), std::move(plan));
        std::vector<Population> laid;
        for (std::size_t i = 0; i < count; ++i) {
            // Snapshots taken before the call. Pieces of earlier platforms are still active, so
            // the difference from the state afterwards is what identifies the new ones.
            const auto items = Active(Pools().ListItemController());
            const auto boosters = Active(Pools().ListBoosterController());
            const auto detractors = Active(Pools().ListDetractorController());
            const auto obstacles = Active(Pools().ListObstacleController());
            builder_.CreateNextPlatform();
            Population population;
            // Takes the last active platform as the new one. This depends on the pool filling its
            // list from front to back; reusing an earlier slot while later platforms are active
            // would pick the wrong one.
            population.platform = Active(Pools().ListPlatformController()).back();
            population.items = NewlyActive(items, Active(Pools().ListItemController()));
            population.boosters = NewlyActive(boosters, Active(Pools().ListBoosterController()));
            population.detractors =
                NewlyActive(detractors, Active(Pools().ListDetractorController()));
            population.obstacles = NewlyActive(obstacles, Active(Pools().ListObstacleController()));
            laid.push_back(population);
        }
        return laid;
    }

    // Compares by address, so a reused piece that was inactive before the call counts as new. The
    // result keeps the order of `after`.
    template <class T>
    static std::vector<T*> NewlyActive(const std::vector<T*>& before,
                                       const std::vector<T*>& after) {
        std::vector<T*> added;
        for (T* piece : after) {
            if (std::find(before.begin(), before.end(), piece) == before.end()) {
                added.push_back(piece);
            }
        }
        return added;
    }
};

// The empty mark outranks the amounts: this entry asks for coins, gates and obstacles, and nothing
// may be placed.
TEST_F(PlatformPopulationTest, TheFirstPlatformCarriesNothing) {
    std::vector<PlatformParams> plan = {Planned(5, 1, 1, 1, 2, 2, 3)};
    plan[0].SetEmptyPlatform(true);
    const auto laid = Lay(plan, ValidLevelEntry());
    EXPECT_TRUE(laid[0].All().empty());
}

// Every group stands around its own centre (origin, or 8 either way along the path), each
// piece on a distinct candidate point of its group, at the origin's height, facing the path;
// also on the run after a corner, which faces -x.
TEST_F(PlatformPopulationTest, GroupsStandApartOnDistinctPointsFacingThePath) {
    engine::Random::Seed(5);
    std::vector<PlatformParams> plan(1);
    plan[0].SetEmptyPlatform(true);
    // Obstacles alternate between three and none, so the plan covers platforms with three groups
    // as well as platforms with two.
    for (int i = 0; i < 8; ++i) {
        plan.push_back(Planned(4, 1, 0.5f, 0.5f, 2, 2, i % 2 == 0 ? 3 : 0));
    }
    // Index 5 is the sixth platform. The corner is laid before the flagged platform, so the
    // flagged one is already turned.
    plan[5].SetIsLastPlatformOfPath(true);  // the platforms from the sixth on face -x
    const auto laid = Lay(plan, ValidLevelEntry());
    bool sawTurned = false;
    for (std::size_t p = 1; p < laid.size(); ++p) {
        const Population& population = laid[p];
        const Vec3 forward = population.platform->transform().Forward();
        // Guards the test itself: without a turned platform the checks would pass having seen one
        // heading only.
        sawTurned = sawTurned || forward.x < -0.99f;
        EXPECT_EQ(population.Count(ItemType::COIN), 4);
        EXPECT_EQ(population.Count(ItemType::PENCIL), 1);
        EXPECT_EQ(population.boosters.size(), 2u);
        EXPECT_EQ(population.detractors.size(), 2u);
        EXPECT_EQ(population.obstacles.size(), plan[p].ObstacleAmount() > 0 ? 3u : 0u);

        // Shared by the three checkGroup calls for this platform, which is how two groups standing
        // around the same centre are noticed.
        std::set<float> centres;
        // The points stay a generic reference because the candidate arrays may differ in length,
        // and AtPointOf deduces that length from the array type.
        auto checkGroup = [&](const std::vector<engine::Component*>& pieces, const auto& points,
                              const char* what) {
            std::set<std::pair<float, float>> used;
            std::set<float> groupCentres;
            for (engine::Component* piece : pieces) {
                const Vec2 offset = population.Offset(*piece);
                float centre = 0;
                EXPECT_TRUE(AtPointOf(offset, points, centre))
                    << what << " at " << offset.x << ", " << offset.y;
                groupCentres.insert(centre);
                EXPECT_TRUE(used.insert({offset.x, offset.y}).second) << what << " shares a point";
                EXPECT_NEAR(piece->transform().Position().y,
                            population.platform->transform().Position().y, 1e-4f);
                EXPECT_NEAR(engine::Dot(piece->transform().Forward(), forward), 1.0f, 1e-4f);
            }
            // A group without pieces claims no centre, and reading the first element of an empty
            // set would be undefined.
            if (!pieces.empty()) {
                EXPECT_EQ(groupCentres.size(), 1u) << what << " stand around one centre";
                EXPECT_TRUE(centres.insert(*groupCentres.begin()).second)
                    << what << " share a centre with another group";
            }
        };
        std::vector<engine::Component*> items(population.items.begin(), population.items.end());
        // Boosters and detractors are one group here: they share candidate points and a centre.
        // Checked separately, the second kind would fail as a group reusing a centre, and a
        // booster and detractor on the same point would go unnoticed.
        std::vector<engine::Component*> gates(population.boosters.begin(),
                                              population.boosters.end());
        gates.insert(gates.end(), population.detractors.begin(), population.detractors.end());
        std::vector<engine::Component*> obstacles(population.obstacles.begin(),
                                                  population.obstacles.end());
        checkGroup(items, PlatformController::kItemPoints, "items");
        checkGroup(gates, PlatformController::kGatePoints, "gates");
        checkGroup(obstacles, PlatformController::kObstaclePoints, "obstacles");
        for (BoosterController* booster : population.boosters) {
            // The gate draws its amount from the platform's range without the maximum, so a boost
            // is 2 or 3 and a detraction 1 or 2.
            EXPECT_GE(booster->BoostUpAmount(), 2);
            EXPECT_LT(booster->BoostUpAmount(), 4);
        }
        for (DetractorController* detractor : population.detractors) {
            EXPECT_GE(detractor->DetractAmount(), 1);
            EXPECT_LT(detractor->DetractAmount(), 3);
        }
    }
    EXPECT_TRUE(sawTurned);
}

// With 20 coins and 3 pencils wanted, the coins take all 15 points and no pencil fits. When magnet
// and shield are certain, they get a point each and leave 13 for the coins, so special items come
// before coins and coins before pencils.
TEST_F(PlatformPopulationTest, ItemsStopWhenTheFifteenPointsAreUsed) {
    const struct {
        float magnet;
        float shield;
        int coins;
        int pencils;
    } cases[] = {{0.0f, 0.0f, 15, 0}, {1.0f, 1.0f, 13, 0}};
    for (const auto& c : cases) {
        std::vector<PlatformParams> plan = {Planned(0, 0, 0, 0, 0, 0, 0),
                                            Planned(20, 3, c.magnet, c.shield, 0, 0, 0)};
        plan[0].SetEmptyPlatform(true);
        // A draw of exactly 0 would place a magnet at frequency 0; this seed draws none.
        engine::Random::Seed(17);
        // Index 1 skips the empty first platform. The element is copied, so it outlives the
        // temporary vector.
        const Population population = Lay(plan, ValidLevelEntry())[1];
        EXPECT_EQ(population.items.size(), 15u);
        EXPECT_EQ(population.Count(ItemType::COIN), c.coins);
        EXPECT_EQ(population.Count(ItemType::PENCIL), c.pencils);
        EXPECT_EQ(population.Count(ItemType::MAGNET), c.magnet > 0 ? 1 : 0);
        EXPECT_EQ(population.Count(ItemType::SHIELD), c.shield > 0 ? 1 : 0);
        // The next case then starts with none of these items active.
        for (ItemController* item : population.items) {
            item->gameObject().SetActive(false);
        }
    }
}

TEST_F(PlatformPopulationTest, AMagnetChanceOfOneMarksEveryPlatformAndZeroNone) {
    for (float chance : {1.0f, 0.0f}) {
        std::vector<PlatformParams> plan(1);
        plan[0].SetEmptyPlatform(true);
        for (int i = 0; i < 10; ++i) {
            plan.push_back(Planned(2, 0, chance, 0, 1, 1, 1));
        }
        const auto laid = Lay(plan, ValidLevelEntry());
        for (std::size_t p = 1; p < laid.size(); ++p) {
            EXPECT_EQ(laid[p].Count(ItemType::MAGNET), chance > 0 ? 1 : 0) << "chance " << chance;
        }
        // Clears platforms and items before the second chance is tried. Gates and obstacles may
        // stay active, because Lay counts just the pieces that became active during a call.
        for (const auto& pooled : Pools().ListPlatformController()) {
            pooled->gameObject().SetActive(false);
        }
        for (const auto& pooled : Pools().ListItemController()) {
            pooled->gameObject().SetActive(false);
        }
    }
}

// Boosters are served first: all 5 are placed, then 2 of the 4 detractors, seven gates in total.
// Of the 9 obstacles wanted, 5 find a point.
TEST_F(PlatformPopulationTest, GatesAndObstaclesBeyondTheirPointsAreNotPlaced) {
    std::vector<PlatformParams> plan = {Planned(0, 0, 0, 0, 0, 0, 0), Planned(1, 0, 0, 0, 5, 4, 9)};
    plan[0].SetEmptyPlatform(true);
    const Population population = Lay(plan, ValidLevelEntry())[1];
    EXPECT_EQ(population.boosters.size(), 5u);
    EXPECT_EQ(population.detractors.size(), 2u);
    EXPECT_EQ(population.obstacles.size(), 5u);
}

TEST_F(PlatformPopulationTest, ObstacleKindsFollowTheLevelsWeights) {
    nlohmann::json entry = ValidLevelEntry();
    // In a JSON initializer, pairs that begin with a string form an object, and a list of such
    // objects forms an array, so this is an array of two kinds. The saw stands first, so even a
    // draw equal to the full weight, which falls back to the first kind, gives a saw.
    entry["listObstacleConfiguration"] = {{{"obstacleType", "SAW_OBSTACLE"}, {"frequency", 1.0}},
                                          {{"obstacleType", "SPIKE_OBSTACLE"}, {"frequency", 0.0}}};
    std::vector<PlatformParams> plan(1);
    plan[0].SetEmptyPlatform(true);
    for (int i = 0; i < 6; ++i) {
        plan.push_back(Planned(1, 0, 0, 0, 0, 0, 3));
    }
    engine::Random::Seed(23);
    // The empty first platform is visited too, but has no obstacles to check.
    for (const Population& population : Lay(plan, entry)) {
        for (ObstacleController* obstacle : population.obstacles) {
            EXPECT_EQ(obstacle->ObstacleID(), "Saw_0");
        }
    }
}

}  // namespace
}  // namespace Tarnwick
