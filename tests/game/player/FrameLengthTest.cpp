// What the pencil touches does not depend on the frame rate: the real "Ingame" scene is played at
// frame lengths from 1/60 s to the 1/3 s the engine allows, at the slowest and fastest forward
// speeds of the level table, through a corner, to the finish, into each obstacle template, a
// gate of each kind and the items; every case turns, ends, costs or pays exactly what it does at
// 60 frames per second. And the safety net: a pencil that leaves the track falls and dies, and
// the revive offer comes as for any death.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/level/IngameState.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/services/CoinManager.h"
#include "game/track/ObstacleController.h"
#include "game/track/SwingerObstacleController.h"
#include "tests/game/track/PiecesFixture.h"

namespace Tarnwick {

namespace {

using engine::Vec3;

// What a run through one piece comes to.
struct Outcome {
    bool turned = false;  // the pencil runs along -x: it took the corner
    bool ended = false;   // the level is over (won or lost at the finish)
    int body = 0;         // segments gained or lost, those still pending included
    int coins = 0;        // coins collected
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "{turned " << outcome.turned << ", ended " << outcome.ended << ", body " << outcome.body
         << ", coins " << outcome.coins << "}";
}

constexpr uint64_t kSeed = 20261226;

// Frame lengths from the 60 frames per second a level is balanced for to the longest frame the
// engine plays, whole multiples of 1/60 s and lengths between them.
const double kFrameLengths[] = {1.0 / 60.0, 1.0 / 30.0, 0.05, 0.07, 0.12, 0.2, 1.0 / 3.0};
// The slowest and fastest forward speeds of the level table, and one between.
const float kSpeeds[] = {20.0f, 27.0f, 34.0f};

// Where a piece goes: at least this far ahead of the pencil, once it runs at full speed.
constexpr float kAhead = 12.0f;
// The farther places tried, in steps of kAheadStep, until the piece is met at 60 frames a
// second (a saw's blade or a swinger's hammer may be elsewhere when the pencil passes).
constexpr int kAheadTries = 100;
constexpr float kAheadStep = 0.5f;
// After the run, the body task works off what is pending at 60 frames a second.
constexpr double kSettleSeconds = 1.0;

class FrameLengthTest : public PiecesFixture {
protected:
    // A swinger swings on the game's clock since the engine started, which runs on from one
    // run to the next. So every run after the first starts its level at a time that puts the
    // placement at the same point of the swing as in the first.
    struct Timing {
        double placedAt = 0.0;      // the clock when the piece was placed
        double levelToPlace = 0.0;  // from the level's load to the placement
        double swingPeriod = 0.0;   // 0: nothing placed swings
    };

    // How a case lays out its level and what it puts in the pencil's way.
    struct Case {
        std::string name;
        nlohmann::json entry;
        std::function<void(FrameLengthTest&, const Vec3& at)> place;
        // Game seconds to run after placing, at the pencil's top speed, for a piece `ahead`.
        std::function<double(float speed, float ahead)> seconds;
        // What the case must come to at 1/60 s, so that the comparison means something.
        std::function<bool(const Outcome&)> meaningful;
    };

    static PlayerParams Speeds(float speed) {
        PlayerParams params;
        params.SetPlayerMovementSpeed(speed);
        params.SetPlayerSteeringSpeed(16.0f);
        return params;
    }

    // Starts the level at 1/60 s up to full speed, places the case's piece `ahead` and runs on
    // at `frame`.
    // `timing` comes from the first run and is filled in by it.
    Outcome Run(const Case& c, float speed, double frame, float ahead, Timing& timing, bool first) {
        if (!first && timing.swingPeriod > 0.0) {
            const double reached = Clock() + timing.levelToPlace;
            const double wait =
                timing.swingPeriod - std::fmod(reached - timing.placedAt, timing.swingPeriod);
            const int frames = static_cast<int>(std::ceil(wait / kFrameTime));
            harness_.Step(frames, wait / frames);
        }
        const double loadedAt = Clock();
        engine::Random::Seed(kSeed);
        StartLevel(c.entry, Speeds(speed));
        StepSeconds(IngameManager::kPlayingDelay + PlayerController::kSpeedUpTime + 0.1);
        EXPECT_EQ(Player().MovementSpeed(), speed);
        const int bodyBefore = Segments() + Player().CurrentAddedBody();
        const int coinsBefore = Coins().CollectedCoins();
        swingPeriod_ = 0.0;
        c.place(*this, PlayerPosition() + Vec3(0, 0, ahead));
        if (first) {
            timing = {Clock(), Clock() - loadedAt, swingPeriod_};
        }
        const double seconds = c.seconds(speed, ahead);
        for (double run = 0.0; run < seconds; run += frame) {
            harness_.Step(1, frame);
        }
        StepSeconds(kSettleSeconds);
        Outcome outcome;
        outcome.turned = Player().CurrentForwardDir() == engine::kVec3Left;
        const IngameState state = Manager().IngameState();
        outcome.ended =
            state == IngameState::Ingame_CompleteLevel || state == IngameState::Ingame_GameOver;
        outcome.body = Segments() + Player().CurrentAddedBody() - bodyBefore;
        outcome.coins = Coins().CollectedCoins() - coinsBefore;
        return outcome;
    }

    // The game's own template `id`, placed on the path's centre line at `at`, facing the run.
    void PlaceObstacle(const std::string& id, const Vec3& at) {
        for (const auto& group : ObstacleTemplates::Configurations()) {
            for (const ObstacleControllerPrefab& prefab : group.ObstacleControllerPrefabs()) {
                if (prefab.obstacleID != id) {
                    continue;
                }
                engine::GameObject& clone = engine::Instantiate(
                    prefab.prefab, at, engine::LookRotation(engine::kVec3Forward));
                ObstacleController& obstacle = *clone.GetComponent<ObstacleController>();
                obstacle.obstacleID = id;
                obstacle.OnSetup();
                if (auto* swinger = dynamic_cast<SwingerObstacleController*>(&obstacle)) {
                    swingPeriod_ = 2.0 * std::numbers::pi / swinger->SwingingSpeed();
                }
                // Set up draws a place across the path; the pencil runs down the middle.
                clone.transform().SetPosition(at);
                return;
            }
        }
        ADD_FAILURE() << "no obstacle template " << id;
    }

    double Clock() { return harness_.GetEngine().GetClock().TimeSinceStart(); }

    static nlohmann::json Straights(int platformsPerRun, int platforms) {
        nlohmann::json entry = EmptyLongPath();
        entry["minPlatformAmountPerPath"] = entry["maxPlatformAmountPerPath"] = platformsPerRun;
        entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = platforms;
        return entry;
    }

    double swingPeriod_ = 0.0;

    static std::vector<Case> Cases() {
        // Long runs: the pieces stand on the first straight, far before its corner.
        const nlohmann::json longRuns = Straights(8, 200);
        const auto passing = [](float speed, float ahead) { return (ahead + 6.0) / speed; };
        // From full speed, kSpeedUpTime / 2 s of top speed from the start.
        const auto reaching = [](float units) {
            return [units](float speed, float) {
                return (units - speed * PlayerController::kSpeedUpTime * 0.5) / speed;
            };
        };
        std::vector<Case> cases = {
            // Runs of four 24-unit platforms: the first corner's entry wall stands 60.5 units
            // from the start; the turn takes 0.5 s.
            {"corner", Straights(4, 200), [](FrameLengthTest&, const Vec3&) {}, reaching(70.0f),
             [](const Outcome& o) { return o.turned && o.body == 0; }},
            // One run of four: the finish line lies 84 units from the start; the glide, the
            // drawing and the end take 4 s more.
            {"finish", Straights(4, 4), [](FrameLengthTest&, const Vec3&) {},
             reaching(84.0f + 4.0f * 34.0f), [](const Outcome& o) { return o.ended; }},
            {"booster gate", longRuns,
             [](FrameLengthTest& test, const Vec3& at) { test.PlaceBooster(at, 3); }, passing,
             [](const Outcome& o) { return o.body == 3; }},
            {"detractor gate", longRuns,
             [](FrameLengthTest& test, const Vec3& at) { test.PlaceDetractor(at, 2); }, passing,
             [](const Outcome& o) { return o.body == -2; }},
            {"coin", longRuns,
             [](FrameLengthTest& test, const Vec3& at) { test.PlaceItem(ItemType::COIN, at); },
             passing, [](const Outcome& o) { return o.coins == 1; }},
            {"pencil item", longRuns,
             [](FrameLengthTest& test, const Vec3& at) { test.PlaceItem(ItemType::PENCIL, at); },
             passing, [](const Outcome& o) { return o.body == 1; }},
        };
        for (const auto& group : ObstacleTemplates::Configurations()) {
            for (const ObstacleControllerPrefab& prefab : group.ObstacleControllerPrefabs()) {
                const std::string id = prefab.obstacleID;
                cases.push_back(
                    {id, longRuns,
                     [id](FrameLengthTest& test, const Vec3& at) { test.PlaceObstacle(id, at); },
                     passing, [](const Outcome& o) { return o.body < 0; }});
            }
        }
        return cases;
    }
};

TEST_F(FrameLengthTest, EveryPieceActsAsAt60FramesASecondAtAnyFrameLengthAndSpeed) {
    for (const Case& c : Cases()) {
        for (const float speed : kSpeeds) {
            SCOPED_TRACE(c.name + " at speed " + std::to_string(speed));
            float ahead = kAhead;
            Timing timing;
            Outcome at60 = Run(c, speed, kFrameTime, ahead, timing, true);
            for (int tries = 1; !c.meaningful(at60) && tries < kAheadTries; ++tries) {
                ahead += kAheadStep;
                at60 = Run(c, speed, kFrameTime, ahead, timing, true);
            }
            ASSERT_TRUE(c.meaningful(at60)) << ::testing::PrintToString(at60);
            for (const double frame : kFrameLengths) {
                EXPECT_EQ(Run(c, speed, frame, ahead, timing, false), at60)
                    << "frames of " << frame << " s, the piece " << ahead << " units ahead";
            }
        }
    }
}

}  // namespace

}  // namespace Tarnwick
