#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/level/TrackLayers.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/track/SawObstacleController.h"
#include "game/track/SpikeObstacleController.h"
#include "game/track/SpinnerObstacleController.h"
#include "game/track/SwingerObstacleController.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {
namespace {

using engine::Quat;
using engine::Vec3;

// Far ahead of the pencil on its first straight: an obstacle there is never behind it.
const Vec3 kFarAhead{0, 0, 1000};
// A frame time that adds up exactly, so legs end on known frames.
constexpr double kExactFrame = 1.0 / 64.0;

// The signed turn from `from` to `to` about `axis` (a unit axis of the part's own space), in
// degrees; for turns of less than half a circle.
float TurnAbout(const Quat& from, const Quat& to, const Vec3& axis) {
    const Quat step = engine::Inverse(from) * to;
    return 2.0f * std::atan2(glm::dot(Vec3(step.x, step.y, step.z), axis), step.w) *
           engine::kRad2Deg;
}

// The "Ingame" scene on a level whose platforms carry nothing, with the game's own obstacle
// templates in the pool. Obstacles are placed by hand, the way a platform places them.
class ObstaclesTest : public IngameFixture {
protected:
    void SetUp() override {
        StartLevel();
        Pools().obstacleControllerPrefabConfigurations = ObstacleTemplates::Configurations();
    }

    const ObstacleControllerPrefab& Template(const std::string& id) {
        for (const auto& group : Pools().obstacleControllerPrefabConfigurations) {
            for (const ObstacleControllerPrefab& prefab : group.ObstacleControllerPrefabs()) {
                if (prefab.obstacleID == id) {
                    return prefab;
                }
            }
        }
        ADD_FAILURE() << "no obstacle template " << id;
        return Pools()
            .obstacleControllerPrefabConfigurations.front()
            .ObstacleControllerPrefabs()[0];
    }

    // A new clone of the template `id`, placed at `position` facing `forward`, tuned, set up.
    template <class T>
    T& PlaceNew(const std::string& id, const std::function<void(T&)>& tune = {},
                const Vec3& position = kFarAhead, const Vec3& forward = engine::kVec3Forward) {
        engine::GameObject& clone =
            engine::Instantiate(Template(id).prefab, position, engine::LookRotation(forward));
        T& obstacle = *clone.GetComponent<T>();
        obstacle.obstacleID = id;
        if (tune) {
            tune(obstacle);
        }
        obstacle.OnSetup();
        return obstacle;
    }

    // As a platform places an obstacle: from the pool, placed, turned, activated, set up.
    ObstacleController& PlaceFromPool(ObstacleType type, const Vec3& position,
                                      const Vec3& forward = engine::kVec3Forward) {
        ObstacleController& obstacle = Pools().GetObstacleController(type);
        obstacle.transform().SetPosition(position);
        obstacle.transform().SetForward(forward);
        obstacle.gameObject().SetActive(true);
        obstacle.OnSetup();
        return obstacle;
    }
};

TEST_F(ObstaclesTest, EveryKindHasVariantsWithDistinctIdsAndItsOwnController) {
    const auto& groups = Pools().obstacleControllerPrefabConfigurations;
    ASSERT_EQ(groups.size(), static_cast<std::size_t>(kObstacleTypeCount));
    for (int kind = 0; kind < kObstacleTypeCount; ++kind) {
        EXPECT_EQ(groups[kind].ObstacleType(), static_cast<ObstacleType>(kind));
        std::set<std::string> ids;
        for (const ObstacleControllerPrefab& prefab : groups[kind].ObstacleControllerPrefabs()) {
            ids.insert(prefab.obstacleID);
            engine::GameObject& clone = engine::Instantiate(prefab.prefab);
            const ObstacleController* obstacle = clone.GetComponent<ObstacleController>();
            const bool rightKind[] = {
                dynamic_cast<const SpikeObstacleController*>(obstacle) != nullptr,
                dynamic_cast<const SawObstacleController*>(obstacle) != nullptr,
                dynamic_cast<const SpinnerObstacleController*>(obstacle) != nullptr,
                dynamic_cast<const SwingerObstacleController*>(obstacle) != nullptr,
            };
            EXPECT_TRUE(rightKind[kind]) << prefab.obstacleID;
        }
        EXPECT_GE(ids.size(), 2u) << "kind " << kind;
        EXPECT_EQ(ids.size(), groups[kind].ObstacleControllerPrefabs().size()) << "kind " << kind;
    }
}

// Each kind moves across the path only (along its right axis), keeping its margin from the
// edges of the 10-wide platform: half the spike block's width, the saw's horizontalLength, 1
// for spinners and swingers.
TEST_F(ObstaclesTest, EachKindStandsAtARandomPointAcrossThePathInsideItsMargin) {
    ASSERT_FLOAT_EQ(Manager().PlatformSize().x, 10.0f);
    const struct {
        ObstacleType type;
        std::string id;
        float halfRange;
    } cases[] = {
        {ObstacleType::SPIKE_OBSTACLE, "Spike_Small", 4.5f},
        {ObstacleType::SPIKE_OBSTACLE, "Spike_Row", 3.5f},
        {ObstacleType::SPIKE_OBSTACLE, "Spike_Field", 4.0f},
        {ObstacleType::SAW_OBSTACLE, "Saw_Wide", 0.0f},
        {ObstacleType::SAW_OBSTACLE, "Saw_Short", 2.0f},
        {ObstacleType::SPINNER_OBSTACLE, "Spinner_Bar", 4.0f},
        {ObstacleType::SPINNER_OBSTACLE, "Spinner_Cross", 4.0f},
        {ObstacleType::SWINGER_OBSTACLE, "Swinger_Hammer", 4.0f},
        {ObstacleType::SWINGER_OBSTACLE, "Swinger_Quick", 4.0f},
    };
    // After a left corner the path runs along -x, so "across" is the z axis.
    const Vec3 forward = engine::kVec3Left;
    const Vec3 right = engine::Cross(engine::kVec3Up, forward);
    for (const auto& c : cases) {
        float lowest = engine::kInfinity;
        float highest = -engine::kInfinity;
        for (int i = 0; i < 24; ++i) {
            const Vec3 placed{-500.0f - 20.0f * i, 0, 300};
            auto& obstacle = PlaceNew<ObstacleController>(c.id, {}, placed, forward);
            const Vec3 offset = obstacle.transform().Position() - placed;
            EXPECT_NEAR(engine::Dot(offset, forward), 0.0f, 1e-4f) << c.id;
            EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << c.id;
            const float across = engine::Dot(offset, right);
            EXPECT_LE(std::abs(across), c.halfRange + 1e-4f) << c.id;
            lowest = std::min(lowest, across);
            highest = std::max(highest, across);
            if (auto* swinger = dynamic_cast<SwingerObstacleController*>(&obstacle)) {
                EXPECT_LT(engine::Distance(swinger->frameTrans->Position(), placed), 1e-4f)
                    << c.id << ": the gantry keeps spanning the platform";
            }
        }
        EXPECT_GE(highest - lowest, c.halfRange) << c.id << ": the draws spread across the range";
    }
}

TEST_F(ObstaclesTest, ASawOfHorizontalLengthFiveKeepsItsPlaceAndSweepsFromMinusFourToFour) {
    for (int i = 0; i < 5; ++i) {
        const Vec3 placed = kFarAhead + Vec3(0, 0, 30.0f * i);
        auto& saw = PlaceNew<SawObstacleController>("Saw_Wide", {}, placed);
        ASSERT_EQ(saw.horizontalLength, 5);
        EXPECT_EQ(saw.transform().Position(), placed);
        EXPECT_EQ(saw.redLineTrans->LocalScale(), Vec3(1, 1, 1));
    }
    auto& saw = PlaceNew<SawObstacleController>(
        "Saw_Wide", [](SawObstacleController& s) { s.minSawMovementSpeed = 9.0f; });
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        harness_.Step(1, kExactFrame);
        const Vec3 blade = saw.sawObjectTrans->LocalPosition();
        EXPECT_EQ(blade.y, 0.0f);
        EXPECT_EQ(blade.z, 0.0f);
        lowest = std::min(lowest, blade.x);
        highest = std::max(highest, blade.x);
    }
    EXPECT_EQ(lowest, -4.0f);
    EXPECT_EQ(highest, 4.0f);
    // A shorter track is drawn shorter: its line is scaled from the length-5 one.
    auto& shortSaw = PlaceNew<SawObstacleController>("Saw_Short");
    EXPECT_FLOAT_EQ(shortSaw.redLineTrans->LocalScale().x, shortSaw.horizontalLength / 5.0f);
}

// At speed 4, from the centre: 1 s to the first end, then 2 s for every leg end to end; the
// blade turns 200 degrees per second, the positive way while it rolls towards -x.
TEST_F(ObstaclesTest, ASawOfSpeedFourTakesOneSecondThenTwoPerLegSpinningTheWayItRolls) {
    std::vector<SawObstacleController*> saws;
    for (int i = 0; i < 6; ++i) {
        saws.push_back(&PlaceNew<SawObstacleController>(
            "Saw_Wide",
            [](SawObstacleController& s) { s.minSawMovementSpeed = s.maxSawMovementSpeed = 4.0f; },
            kFarAhead + Vec3(0, 0, 20.0f * i)));
    }
    // Frame by frame, each blade's place on its track and its turn about its axle.
    const int frames = 64 + 128 + 128;
    std::vector<std::vector<float>> xs(saws.size());
    std::vector<std::vector<float>> turns(saws.size());
    std::vector<Quat> last(saws.size(), engine::kQuatIdentity);
    for (int frame = 1; frame <= frames; ++frame) {
        harness_.Step(1, kExactFrame);
        for (std::size_t i = 0; i < saws.size(); ++i) {
            engine::Transform& blade = *saws[i]->sawObjectTrans;
            xs[i].push_back(blade.LocalPosition().x);
            turns[i].push_back(TurnAbout(last[i], blade.LocalRotation(), engine::kVec3Forward));
            last[i] = blade.LocalRotation();
        }
    }
    const float perFrame = 200.0f / 64.0f;
    std::set<float> firstEnds;
    for (std::size_t i = 0; i < saws.size(); ++i) {
        EXPECT_FLOAT_EQ(saws[i]->MovementSpeed(), 4.0f);
        const float first = xs[i][63];
        ASSERT_EQ(std::abs(first), 4.0f) << "at the end after 1 s";
        firstEnds.insert(first);
        const float side = first > 0 ? 1.0f : -1.0f;
        // Where the blade should be after each frame, and which way it rolls.
        for (int frame = 1; frame <= frames; ++frame) {
            float expected;
            float towards;
            if (frame <= 64) {
                expected = side * 4.0f * frame / 64.0f;
                towards = side;
            } else if (frame <= 192) {
                expected = side * (4.0f - 8.0f * (frame - 64) / 128.0f);
                towards = -side;
            } else {
                expected = side * (-4.0f + 8.0f * (frame - 192) / 128.0f);
                towards = side;
            }
            ASSERT_NEAR(xs[i][frame - 1], expected, 1e-4f) << "saw " << i << " frame " << frame;
            ASSERT_NEAR(turns[i][frame - 1], -towards * perFrame, 5e-3f)
                << "saw " << i << " frame " << frame;
        }
        EXPECT_LT(std::abs(xs[i][62]), 4.0f) << "not at the end before 1 s";
        EXPECT_EQ(xs[i][191], -first) << "at the other end after 2 s more";
        EXPECT_EQ(xs[i][319], first);
    }
    EXPECT_EQ(firstEnds.size(), 2u) << "the first end is drawn: both ends come up";
}

TEST_F(ObstaclesTest, ASpinnerOfSpeedNinetyTurnsAQuarterTurnPerSecondAtAnyFrameRate) {
    std::set<bool> directions;
    for (int framesPerSecond : {24, 30, 60, 90, 144}) {
        auto& spinner = PlaceNew<SpinnerObstacleController>(
            "Spinner_Bar",
            [](SpinnerObstacleController& s) { s.minRotatingSpeed = s.maxRotatingSpeed = 90.0f; });
        float turned = 0.0f;
        Quat last = spinner.spinnerTrans->LocalRotation();
        for (int frame = 0; frame < framesPerSecond; ++frame) {
            harness_.Step(1, 1.0 / framesPerSecond);
            turned += TurnAbout(last, spinner.spinnerTrans->LocalRotation(), engine::kVec3Up);
            last = spinner.spinnerTrans->LocalRotation();
        }
        EXPECT_FLOAT_EQ(spinner.RotatingSpeed(), 90.0f);
        EXPECT_NEAR(turned, spinner.IsTurningLeft() ? 90.0f : -90.0f, 0.01f)
            << framesPerSecond << " frames per second";
        directions.insert(spinner.IsTurningLeft());
        spinner.gameObject().SetActive(false);
    }
    EXPECT_EQ(directions.size(), 2u) << "both directions come up";
}

TEST_F(ObstaclesTest, SwingersOfOppositeDirectionsMirrorEachOtherAndEqualOnesSwingInStep) {
    auto steady = [](SwingerObstacleController& s) {
        s.minSwingingSpeed = s.maxSwingingSpeed = 2.0f;
    };
    std::vector<SwingerObstacleController*> swingers;
    for (int i = 0; i < 12; ++i) {
        swingers.push_back(&PlaceNew<SwingerObstacleController>("Swinger_Hammer", steady,
                                                                kFarAhead + Vec3(0, 0, 10.0f * i)));
    }
    SwingerObstacleController* plus = nullptr;
    SwingerObstacleController* plusAgain = nullptr;
    SwingerObstacleController* minus = nullptr;
    for (SwingerObstacleController* swinger : swingers) {
        EXPECT_EQ(swinger->StartQuaternion(), engine::kQuatIdentity);
        EXPECT_FLOAT_EQ(swinger->SwingingSpeed(), 2.0f);
        if (swinger->Direction() > 0) {
            (plus ? plusAgain : plus) = swinger;
        } else {
            minus = swinger;
        }
    }
    ASSERT_TRUE(plus && plusAgain && minus) << "both directions come up";
    const float amplitude = 2.0f * std::atan(0.5f) * engine::kRad2Deg;  // 53.13 degrees
    float widest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        harness_.Step(1);
        const float a = TurnAbout(engine::kQuatIdentity, plus->swingerTrans->LocalRotation(),
                                  engine::kVec3Forward);
        const float b = TurnAbout(engine::kQuatIdentity, minus->swingerTrans->LocalRotation(),
                                  engine::kVec3Forward);
        ASSERT_NEAR(b, -a, 1e-3f) << "frame " << frame;
        ASSERT_EQ(plusAgain->swingerTrans->LocalRotation(), plus->swingerTrans->LocalRotation());
        ASSERT_LE(std::abs(a), amplitude + 1e-3f);
        widest = std::max(widest, std::abs(a));
    }
    EXPECT_NEAR(widest, amplitude, 0.05f);
}

// The pencil's probe (a capsule of radius 0.3 up its body) finds an obstacle's colliders where
// its parts are drawn, also while they move, and nothing a little beside them.
TEST_F(ObstaclesTest, ThePencilsProbeFindsEachMovingPartWhereItIsDrawn) {
    const uint32_t mask = TrackLayers::Mask(TrackLayers::kObstacle);
    auto probe = [mask](const Vec3& at) {
        const Vec3 ground{at.x, 0.0f, at.z};
        return !engine::Physics::OverlapCapsule(ground + Vec3(0, 0.3f, 0),
                                                ground + Vec3(0, 2.3f, 0), 0.3f, mask)
                    .empty();
    };
    struct Case {
        std::string id;
        // The world point of a part that must be hit, and one close by that must not.
        std::function<Vec3(ObstacleController&)> onPart;
        std::function<Vec3(ObstacleController&)> besidePart;
    };
    auto sawBlade = [](ObstacleController& o) {
        return static_cast<SawObstacleController&>(o).sawObjectTrans->Position();
    };
    auto spinnerEnd = [](float reach, float degrees) {
        return [reach, degrees](ObstacleController& o) {
            engine::Transform& spinner = *static_cast<SpinnerObstacleController&>(o).spinnerTrans;
            const float r = degrees * engine::kDeg2Rad;
            return spinner.TransformPoint({reach * std::cos(r), 0, reach * std::sin(r)});
        };
    };
    auto swingerHead = [](ObstacleController& o) {
        return static_cast<SwingerObstacleController&>(o).swingerTrans->Find("Head")->Position();
    };
    const Case cases[] = {
        {"Spike_Small", [](ObstacleController& o) { return o.transform().Position(); },
         [](ObstacleController& o) {
             return o.transform().Position() + o.transform().Right() * 0.9f;
         }},
        {"Spike_Row",
         [](ObstacleController& o) {
             return o.transform().Position() + o.transform().Right() * 1.3f;
         },
         [](ObstacleController& o) {
             return o.transform().Position() + o.transform().Forward() * 0.9f;
         }},
        {"Saw_Wide", sawBlade,
         [sawBlade](ObstacleController& o) { return sawBlade(o) + o.transform().Forward(); }},
        {"Saw_Short", sawBlade,
         [sawBlade](ObstacleController& o) { return sawBlade(o) + o.transform().Forward(); }},
        {"Spinner_Bar", spinnerEnd(2.0f, 0.0f), spinnerEnd(2.0f, 45.0f)},
        {"Spinner_Cross", spinnerEnd(1.5f, 90.0f), spinnerEnd(1.5f, 45.0f)},
        {"Swinger_Hammer", swingerHead,
         [swingerHead](ObstacleController& o) {
             return swingerHead(o) + o.transform().Forward() * 1.0f;
         }},
        {"Swinger_Quick", swingerHead,
         [swingerHead](ObstacleController& o) {
             return swingerHead(o) + o.transform().Forward() * 0.9f;
         }},
    };
    for (const Case& c : cases) {
        auto& obstacle = PlaceNew<ObstacleController>(c.id);
        for (int sample = 0; sample < 6; ++sample) {
            harness_.Step(7);
            EXPECT_TRUE(probe(c.onPart(obstacle))) << c.id << " sample " << sample;
            EXPECT_FALSE(probe(c.besidePart(obstacle))) << c.id << " sample " << sample;
        }
        obstacle.gameObject().SetActive(false);
    }
}

// While the pencil lives, an obstacle goes back to the pool once the pencil is more than 15
// units past it: not while it is still ahead or level with the pencil, however far away, and
// never a swinger.
TEST_F(ObstaclesTest, OnlyObstaclesTheLivingPencilLeftMoreThanFifteenBehindAreFreed) {
    StartRunning();
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    const struct {
        const char* what;
        ObstacleType type;
        float along;  // ahead of the pencil (negative: behind)
        float across;
        bool freed;
    } cases[] = {
        {"far ahead", ObstacleType::SPIKE_OBSTACLE, 80.0f, 4.0f, false},
        {"just ahead", ObstacleType::SAW_OBSTACLE, 1.0f, 3.0f, false},
        {"level, 20 to the side", ObstacleType::SPINNER_OBSTACLE, 1.0f, 20.0f, false},
        {"13 behind", ObstacleType::SPIKE_OBSTACLE, -13.0f, 4.0f, false},
        {"16 behind", ObstacleType::SPIKE_OBSTACLE, -16.0f, 4.0f, true},
        {"16 behind, a spinner", ObstacleType::SPINNER_OBSTACLE, -16.0f, 4.0f, true},
        {"40 behind, a saw", ObstacleType::SAW_OBSTACLE, -40.0f, 4.0f, true},
        {"40 behind, a swinger", ObstacleType::SWINGER_OBSTACLE, -40.0f, 4.0f, false},
    };
    for (const auto& c : cases) {
        const Vec3 at = PlayerPosition() + Vec3(c.across, 0, c.along);
        // Placed without its set-up, so it stays exactly there.
        ObstacleController& obstacle = Pools().GetObstacleController(c.type);
        obstacle.transform().SetPosition(at);
        obstacle.transform().SetForward(engine::kVec3Forward);
        obstacle.gameObject().SetActive(true);
        harness_.Step(2);
        EXPECT_EQ(obstacle.gameObject().ActiveSelf(), !c.freed) << c.what;
        obstacle.gameObject().SetActive(false);
    }
}

TEST_F(ObstaclesTest, AnObstacleAheadStaysUntilThePencilIsFifteenPastIt) {
    StartRunning();
    const Vec3 start = PlayerPosition();
    ObstacleController& spike =
        PlaceFromPool(ObstacleType::SPIKE_OBSTACLE, start + Vec3(0, 0, 30), engine::kVec3Forward);
    // Beside the pencil's line, so the pencil runs past it untouched.
    const Vec3 at = start + Vec3(3, 0, 30);
    spike.transform().SetPosition(at);
    int frames = 0;
    while (spike.gameObject().ActiveSelf() && frames < 600) {
        harness_.Step(1, kFrameTime);
        ++frames;
        const Vec3 d = PlayerPosition() - at;
        if (d.z <= 0.0f || engine::Length(d) <= 15.0f) {
            ASSERT_TRUE(spike.gameObject().ActiveSelf()) << "frame " << frames;
        }
    }
    ASSERT_FALSE(spike.gameObject().ActiveSelf());
    EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    const float step = kMovementSpeed * static_cast<float>(kFrameTime);
    EXPECT_LE(engine::Length(PlayerPosition() - at), 15.0f + 2.0f * step)
        << "freed within a frame of being left 15 behind";
}

// Before the run, after death, during the revive offer and once the level is completed, nothing
// behind the pencil is freed; as soon as it lives again, everything far behind it is.
TEST_F(ObstaclesTest, NothingIsFreedWhileThePencilIsNotLiving) {
    std::vector<ObstacleController*> behind;
    auto placeBehind = [&] {
        behind.clear();
        for (ObstacleType type : {ObstacleType::SPIKE_OBSTACLE, ObstacleType::SAW_OBSTACLE,
                                  ObstacleType::SPINNER_OBSTACLE}) {
            behind.push_back(&PlaceFromPool(type, PlayerPosition() + Vec3(0, 0, -40)));
        }
    };
    auto activeCount = [&] {
        return std::count_if(behind.begin(), behind.end(), [](ObstacleController* obstacle) {
            return obstacle->gameObject().ActiveSelf();
        });
    };

    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Prepare);
    placeBehind();
    harness_.Step(5, kFrameTime);
    EXPECT_EQ(activeCount(), 3) << "before the run";
    StartRunning();
    EXPECT_EQ(activeCount(), 0) << "living";

    placeBehind();
    Player().PlayerDied();
    harness_.StepSeconds(0.5, kFrameTime);
    EXPECT_EQ(activeCount(), 3) << "dead";
    Manager().Revive();
    ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Revive);
    harness_.StepSeconds(1.5, kFrameTime);
    EXPECT_EQ(activeCount(), 3) << "during the revive offer";
    Manager().SetContinueGame();
    harness_.StepSeconds(0.5, kFrameTime);
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    EXPECT_EQ(activeCount(), 0) << "living again after the revive";

    placeBehind();
    Manager().CompletedLevel();
    ASSERT_EQ(Player().GetPlayerState(), PlayerState::Player_CompletedLevel);
    harness_.StepSeconds(1.0, kFrameTime);
    EXPECT_EQ(activeCount(), 3) << "level completed";
}

// The pool tells obstacles apart by id only: a freed obstacle is handed out again for its own
// id, never for another variant's, and templates given one id share their clones. A reused saw
// starts its new motion from where its blade was left.
TEST_F(ObstaclesTest, ThePoolReusesObstaclesByIdAndAReusedSawStartsWhereItsBladeStopped) {
    ObstacleController& first = PlaceFromPool(ObstacleType::SAW_OBSTACLE, kFarAhead);
    first.gameObject().SetActive(false);
    std::set<std::string> idsSeen;
    for (int i = 0; i < 20; ++i) {
        const std::size_t before = Pools().ListObstacleController().size();
        ObstacleController& next = Pools().GetObstacleController(ObstacleType::SAW_OBSTACLE);
        idsSeen.insert(next.ObstacleID());
        if (next.ObstacleID() == first.ObstacleID()) {
            EXPECT_EQ(&next, &first);
            EXPECT_EQ(Pools().ListObstacleController().size(), before);
        } else {
            EXPECT_NE(&next, &first) << "another variant is not interchangeable";
        }
    }
    EXPECT_EQ(idsSeen.size(), 2u);

    // Both saw templates under one id: whichever is drawn, the one free saw comes back.
    const auto& saws =
        Pools().obstacleControllerPrefabConfigurations[1].ObstacleControllerPrefabs();
    Pools().obstacleControllerPrefabConfigurations[1] = ObstaclePrefabConfiguration(
        ObstacleType::SAW_OBSTACLE, {{"Saw", saws[0].prefab}, {"Saw", saws[1].prefab}});
    auto& shared = static_cast<SawObstacleController&>(
        PlaceFromPool(ObstacleType::SAW_OBSTACLE, kFarAhead + Vec3(0, 0, 50)));
    shared.minSawMovementSpeed = shared.maxSawMovementSpeed = 4.0f;
    harness_.Step(1, kExactFrame);
    shared.gameObject().SetActive(false);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(&Pools().GetObstacleController(ObstacleType::SAW_OBSTACLE), &shared);
    }

    // Reused mid-leg: 1 s (4 / speed) from where the blade stands to an end, then 2 s per leg.
    shared.sawObjectTrans->SetLocalPosition({1.5f, 0, 0});
    PlaceFromPool(ObstacleType::SAW_OBSTACLE, kFarAhead + Vec3(0, 0, 50));
    harness_.Step(32, kExactFrame);
    const float halfway = shared.sawObjectTrans->LocalPosition().x;
    EXPECT_TRUE(std::abs(halfway - (1.5f + 2.5f * 0.5f)) < 1e-4f ||
                std::abs(halfway - (1.5f - 5.5f * 0.5f)) < 1e-4f)
        << halfway;
    harness_.Step(32, kExactFrame);
    EXPECT_EQ(std::abs(shared.sawObjectTrans->LocalPosition().x), 4.0f);
    harness_.Step(64, kExactFrame);
    EXPECT_NEAR(shared.sawObjectTrans->LocalPosition().x, 0.0f, 1e-4f)
        << "one motion only: halfway along the 2 s leg";
}

}  // namespace
}  // namespace Tarnwick
