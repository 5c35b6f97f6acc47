/*
 * Exercises the pooled effects that the level's effect manager hands out: three particle bursts,
 * the body scaler, the popper and the floating amount. A table describes each kind by how to
 * request it, how long it stays busy and which list holds it, so the pooling and timing tests run
 * the same steps on every kind. The remaining tests follow a single effect frame by frame through
 * its motion and back into its pool. An active game object counts as busy and an inactive one as
 * free throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/track/CanvasGroupFader.h"
#include "game/track/PencilBodyPopper.h"
#include "game/track/PencilBodyScaler.h"
#include "tests/game/track/PiecesFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec3;

class EffectManagerTest : public PiecesFixture {
protected:
    // One kind of effect as the tests see it: how to ask for one, and its pool.
    struct Kind {
        const char* name;
        // Seconds from the request until the object is inactive again, including any wait before
        // the effect itself begins.
        double lifeTime;
        // Takes the fixture as an argument, so that one shared table can serve every test;
        // googletest builds a new fixture object for each.
        std::function<void(EffectManagerTest&)> create;
        // Builds the list anew on each call, because a request may add a clone to the pool.
        std::function<std::vector<engine::GameObject*>(EffectManager&)> pool;
    };

    template <class T>
    static std::vector<engine::GameObject*> Objects(const std::vector<engine::Ref<T>>& list) {
        // The pools hold different component types. Reducing them to game object pointers lets one
        // test compare their size, order and identity.
        std::vector<engine::GameObject*> objects;
        for (const engine::Ref<T>& pooled : list) {
            objects.push_back(&pooled->gameObject());
        }
        return objects;
    }

    // The only instance of the list in use.
    template <class T>
    static T& OnlyBusy(const std::vector<engine::Ref<T>>& list) {
        // The search goes on after the first active instance, so that a second one is reported
        // too.
        T* busy = nullptr;
        for (const engine::Ref<T>& pooled : list) {
            if (pooled->gameObject().ActiveSelf()) {
                EXPECT_EQ(busy, nullptr) << "more than one in use";
                busy = pooled.Get();
            }
        }
        EXPECT_NE(busy, nullptr) << "none in use";
        return *busy;
    }

    static std::vector<bool> Busy(const std::vector<engine::GameObject*>& pool) {
        std::vector<bool> busy;
        for (const engine::GameObject* object : pool) {
            busy.push_back(object->ActiveSelf());
        }
        return busy;
    }

    // Effects that need a parent are attached to the pencil itself, as a moving effect in the
    // level would be.
    engine::Transform& Parent() { return Player().transform(); }

    // The scene with a level that never starts playing, so the pencil asks for no effects of
    // its own.
    void StartQuietScene() {
        StartLevel();
        // The start of play hangs on a delayed call of the manager, so cancelling its pending
        // calls keeps the level waiting. StartLevel() has to come first, as it sets up the scene
        // whose manager is used here.
        Manager().CancelInvoke();
    }

    static const std::vector<Kind>& Kinds();
};

// A physics step comes every 0.02 s; at 60 frames a second the first one can take two frames.
constexpr double kPhysicsStep = 0.02;

const std::vector<EffectManagerTest::Kind>& EffectManagerTest::Kinds() {
    using T = EffectManagerTest;
    // The popper's time includes one physics step, because its own life is counted from the kick
    // and not from the request. The fader's time is the sum of its three phases, which run one
    // after the other.
    static const std::vector<T::Kind> kinds = {
        {"coin burst", EffectManager::kParticleTime,
         [](T& t) {
             t.Effects().CreateCollectCoinItemEffect({0, 1, 5});
         },
         [](EffectManager& e) { return T::Objects(e.ListCollectCoinItemEffect()); }},
        {"magnet burst", EffectManager::kParticleTime,
         [](T& t) {
             t.Effects().CreateCollectMagnetItemEffect({0, 1, 5});
         },
         [](EffectManager& e) { return T::Objects(e.ListCollectMagnetItemEffect()); }},
        {"shield burst", EffectManager::kParticleTime,
         [](T& t) {
             t.Effects().CreateCollectShieldItemEffect({0, 1, 5});
         },
         [](EffectManager& e) { return T::Objects(e.ListCollectShieldItemEffect()); }},
        {"scaler", PencilBodyScaler::kScaleTime,
         [](T& t) {
             t.Effects().CreatePencilBodyScalerEffect(t.Parent(), {0, 0.75f, 0});
         },
         [](EffectManager& e) { return T::Objects(e.ListPencilBodyScaler()); }},
        {"popper", kPhysicsStep + PencilBodyPopper::kLifeTime,
         [](T& t) {
             t.Effects().CreatePencilBodyPopperEffect({0, 2, 0});
         },
         [](EffectManager& e) { return T::Objects(e.ListPencilBodyPopper()); }},
        {"fader",
         CanvasGroupFader::kRiseTime + CanvasGroupFader::kFadeTime + CanvasGroupFader::kRestTime,
         [](T& t) {
             t.Effects().CreateCanvasGroupFaderEffect(t.Parent(), {1, 0.5f, 0}, 3);
         },
         [](EffectManager& e) { return T::Objects(e.ListCanvasGroupFader()); }},
    };
    return kinds;
}

// Whatever the level made ahead is used first, in list order; a clone comes only while every
// instance is busy.
TEST_F(EffectManagerTest, PoolsCloneOnlyWhileEveryInstanceIsBusyThenReuseInListOrder) {
    StartQuietScene();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // The number made ahead may differ between kinds, so every expectation below is relative
        // to it. With 4 prepared, four requests leave the size at 4, the fifth makes it 5 and the
        // sixth makes it 6.
        const std::size_t prepared = kind.pool(Effects()).size();
        EXPECT_EQ(Busy(kind.pool(Effects())), std::vector<bool>(prepared, false));
        for (std::size_t i = 0; i < prepared; ++i) {
            kind.create(*this);
        }
        ASSERT_EQ(kind.pool(Effects()).size(), prepared) << "what was made ahead went first";
        // With every prepared instance busy, this request and the next must each add a clone. No
        // time passes between the requests, so nothing can be handed back in between.
        kind.create(*this);
        ASSERT_EQ(Busy(kind.pool(Effects())), std::vector<bool>(prepared + 1, true));
        kind.create(*this);
        const std::vector<engine::GameObject*> made = kind.pool(Effects());
        ASSERT_EQ(Busy(made), std::vector<bool>(prepared + 2, true)) << "all were still busy";
        ASSERT_NE(made[prepared], made[prepared + 1]);

        // The extra 0.1 s covers rounding to whole frames, so that all the instances, clones
        // included, are free again.
        StepSeconds(kind.lifeTime + 0.1);
        ASSERT_EQ(Busy(kind.pool(Effects())), std::vector<bool>(prepared + 2, false));
        std::vector<bool> busy(prepared + 2, false);
        // Two requests must take entries 0 and 1, in that order, although the clones at the end of
        // the list were used last.
        for (std::size_t i = 0; i < 2; ++i) {
            kind.create(*this);
            busy[i] = true;
            EXPECT_EQ(Busy(kind.pool(Effects())), busy);
        }
        // Compares pointers and their order, so a clone, a replaced object or a reordered list
        // would all show.
        EXPECT_EQ(kind.pool(Effects()), made) << "no clone once enough exist";
        // Lets the two effects finish, so that the next kind starts with nothing left running.
        StepSeconds(kind.lifeTime + 0.1);
    }
}

TEST_F(EffectManagerTest, EachKindIsHandedBackAfterItsOwnTime) {
    StartQuietScene();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        kind.create(*this);
        // Kept in a local because the search below returns an iterator into it, which a temporary
        // list would not outlive.
        std::vector<engine::GameObject*> pool = kind.pool(Effects());
        auto busy = std::find_if(pool.begin(), pool.end(),
                                 [](engine::GameObject* object) { return object->ActiveSelf(); });
        ASSERT_NE(busy, pool.end());
        engine::GameObject& effect = **busy;
        // Brackets the end of the effect: the first look comes two frames before its time, and the
        // second, three frames on, comes one frame after it.
        StepSeconds(kind.lifeTime - 2 * kFrameTime);
        EXPECT_TRUE(effect.ActiveSelf()) << "still busy just before its time";
        StepSeconds(3 * kFrameTime);
        EXPECT_FALSE(effect.ActiveSelf()) << "free right after it";
        // Holds for the kinds attached to the pencil as well as for the free-standing ones, so a
        // pooled object no longer moves with its last parent.
        EXPECT_EQ(effect.transform().Parent(), nullptr) << "and no longer attached";
    }
}

TEST_F(EffectManagerTest, TheFloatingAmountShowsItsSignRisesAndFades) {
    struct Case {
        int amount;
        const char* text;
    };
    StartQuietScene();
    // Zero is shown without a sign. Each amount is followed to its end before the next is
    // requested, so there is one busy fader at a time for OnlyBusy() to find.
    for (const Case& c : {Case{3, "+3"}, Case{-2, "-2"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.text);
        Effects().CreateCanvasGroupFaderEffect(Parent(), {1, 0.5f, 0}, c.amount);
        CanvasGroupFader& fader = OnlyBusy(Effects().ListCanvasGroupFader());
        EXPECT_EQ(fader.amountText->GetText(), c.text);
        EXPECT_EQ(fader.transform().Parent(), &Parent());
        const Vec3 placed = fader.transform().LocalPosition();
        // The height is left out of the exact comparison because the rise may already have taken
        // its first step; x and z do not move.
        EXPECT_EQ(Vec3(placed.x, 0, placed.z), Vec3(1, 0, 0));
        EXPECT_NEAR(placed.y, 0.5f, 0.02f) << "placed, and on its way up";

        // The text rises from 0.5 to 1.5. The extra frame carries the clock just past the rise,
        // where the fade starts, so the alpha is still close to 1.
        StepSeconds(CanvasGroupFader::kRiseTime + kFrameTime);
        EXPECT_NEAR(fader.transform().LocalPosition().y, 1.5f, 1e-5f) << "one unit up";
        EXPECT_GT(fader.canvasGroup->Alpha(), 0.9f) << "the fade has only begun";
        StepSeconds(CanvasGroupFader::kFadeTime + kFrameTime);
        EXPECT_FLOAT_EQ(fader.canvasGroup->Alpha(), 0.0f);
        // After the two extra frames above, a full rest time is enough to pass the end. The alpha
        // goes back to 1 when the fader is freed, so its next use does not start out invisible.
        StepSeconds(CanvasGroupFader::kRestTime);
        EXPECT_FALSE(fader.gameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(fader.canvasGroup->Alpha(), 1.0f) << "ready for its next use";
    }
}

TEST_F(EffectManagerTest, TheScalerShrinksFromThreeTimesItsWidthAroundItsParent) {
    StartQuietScene();
    Effects().CreatePencilBodyScalerEffect(Parent(), {0, 0.75f, 0});
    PencilBodyScaler& scaler = OnlyBusy(Effects().ListPencilBodyScaler());
    EXPECT_EQ(scaler.transform().Parent(), &Parent());
    EXPECT_EQ(scaler.transform().LocalPosition(), Vec3(0, 0.75f, 0));
    float width = scaler.transform().LocalScale().x;
    // The first step of the shrinking may be taken within the request, so the width is checked as
    // a range and not as exactly 3.
    EXPECT_GT(width, 2.5f) << "three times as wide, and a first step down";
    EXPECT_LE(width, 3.0f);
    // Every frame must be narrower than the last but never below the final width of 1. Only x and
    // z change, and they stay equal, so the ring keeps its height and stays round.
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        const Vec3 scale = scaler.transform().LocalScale();
        EXPECT_LT(scale.x, width);
        EXPECT_GE(scale.x, 1.0f);
        EXPECT_EQ(scale.z, scale.x);
        EXPECT_EQ(scale.y, 1.0f);
        width = scale.x;
    }
    // The four frames above have already used part of the time, so a further full scale time
    // surely passes the end.
    StepSeconds(PencilBodyScaler::kScaleTime);
    EXPECT_FALSE(scaler.gameObject().ActiveSelf());
    EXPECT_EQ(scaler.transform().LocalScale(), Vec3(3, 1, 3)) << "left at its starting width";
}

TEST_F(EffectManagerTest, APopperIsThrownOnePhysicsStepLaterAndStaysDynamicInItsPool) {
    StartPlaying();
    const Vec3 first{0.5f, 2.0f, 1.0f};
    Effects().CreatePencilBodyPopperEffect(first);
    PencilBodyPopper& popper = OnlyBusy(Effects().ListPencilBodyPopper());
    // The pool's size after the first request, used below to show that the second request adds
    // nothing.
    const std::size_t poppers = Effects().ListPencilBodyPopper().size();
    engine::Rigidbody& body = *popper.bodyRigidbody;
    EXPECT_TRUE(popper.gameObject().ActiveSelf());
    EXPECT_EQ(popper.transform().Parent(), nullptr);
    EXPECT_EQ(body.Velocity(), Vec3(0.0f)) << "no impulse before the physics step";

    // One frame of exactly one physics step: the kick comes right after it, so the piece has
    // its speed but has not moved yet.
    harness_.Step(1, kPhysicsStep);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_NEAR(engine::Length(body.Velocity()), PencilBodyPopper::kPopImpulse, 0.05f);
    // The kick points along one unit sideways and two up, a vector of length √5. The upward share
    // is therefore 2/√5, about 0.894, and the sideways share 1/√5, about 0.447.
    EXPECT_NEAR(body.Velocity().y / engine::Length(body.Velocity()), 2.0f / std::sqrt(5.0f), 1e-3f)
        << "about 63 degrees up";
    // The absolute value accepts a throw to either side of the path.
    EXPECT_NEAR(std::abs(body.Velocity().x), PencilBodyPopper::kPopImpulse / std::sqrt(5.0f), 0.05f)
        << "across a +z path";
    EXPECT_NEAR(engine::Distance(popper.transform().Position(), first), 0.0f, 1e-4f);

    // The piece's life is counted from the kick, which has already happened, so only the life time
    // and a small margin have to pass.
    StepSeconds(PencilBodyPopper::kLifeTime + 0.1);
    ASSERT_FALSE(popper.gameObject().ActiveSelf());
    EXPECT_FALSE(body.IsKinematic()) << "it stays dynamic in the pool";

    // A position unlike the first one shows that the reused piece is placed anew. Its rotation and
    // velocity must be reset as well, since the body stayed dynamic and would otherwise carry over
    // the tumble and speed of its last flight.
    const Vec3 second{-1.0f, 3.0f, 4.0f};
    Effects().CreatePencilBodyPopperEffect(second);
    ASSERT_EQ(Effects().ListPencilBodyPopper().size(), poppers) << "no new piece is made";
    ASSERT_EQ(&OnlyBusy(Effects().ListPencilBodyPopper()), &popper) << "the first free one";
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_EQ(popper.transform().Position(), second);
    EXPECT_EQ(popper.transform().Rotation(), engine::kQuatIdentity);
    EXPECT_EQ(body.Velocity(), Vec3(0.0f));
    // The reused piece waits for a physics step just as a fresh one does: its velocity is zero
    // until this frame and about the full impulse after it.
    harness_.Step(1, kPhysicsStep);
    EXPECT_NEAR(engine::Length(body.Velocity()), PencilBodyPopper::kPopImpulse, 0.5f)
        << "kicked one physics step after the request, like the first time";
}

}  // namespace
}  // namespace Tarnwick
