/*
 * Runs real levels in the fixture and follows the pencil's body as it grows, shrinks, dies,
 * revives and is drawn. Gains and losses go into one signed pending amount, read with
 * CurrentAddedBody, which the frames work off a segment at a time. So a test changes that amount,
 * steps the harness and only then reads BodySegmentCount. Timing is bounded in whole frames,
 * because the state can be seen only between steps. The last test leaves the frames out and calls
 * the stack's Layout directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/player/PencilBodyStack.h"
#include "game/track/CanvasGroupFader.h"
#include "game/track/EffectManager.h"
#include "game/track/PencilBodyPopper.h"
#include "game/track/PencilBodyScaler.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

using PencilBodyTest = IngameFixture;

// Dereferences the instance pointer unchecked, so an EffectManager must exist; the tests here call
// this only after StartLevel.
EffectManager& Effects() {
    return *EffectManager::Instance();
}

// The thrown-off body pieces still flying.
int ShownPieces() {
    int shown = 0;
    for (const auto& piece : Effects().ListPencilBodyPopper()) {
        // A piece that is switched off but still listed is not flying, so it is left out of the
        // count.
        shown += piece->gameObject().ActiveSelf() ? 1 : 0;
    }
    return shown;
}

bool IsLiving(PlayerController& player) {
    return player.GetPlayerState() == PlayerState::Player_Living;
}

bool IsDead(PlayerController& player) {
    return player.GetPlayerState() == PlayerState::Player_Died;
}

TEST_F(PencilBodyTest, AFreshRunGrowsFiveSegmentsOneEveryTenthOfASecondAndAFrame) {
    StartLevel();
    StepUntil([&] { return IsLiving(Player()); });
    // The count must still be 0 here, or the changes recorded next would miss the first segments.
    ASSERT_EQ(Player().BodySegmentCount(), 0);
    // One second is enough: four gaps of at most 0.1 s plus two frames come to about 0.53 s.
    const std::vector<double> changes = BodyChanges(1.0);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(Player().BodySegmentCount(), 5);
    EXPECT_EQ(Player().CurrentAddedBody(), 0);
    EXPECT_EQ(BodyLength(), 5.0f) << "whole segments while growing";
    // Starts at 1 because a gap needs the change before it; five changes give four gaps.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const double gap = changes[i] - changes[i - 1];
        // The wait is noticed only at a frame, so a gap is the add time plus one to two frames.
        // The 1e-6 absorbs rounding in the summed times.
        EXPECT_GE(gap, PlayerController::kAddSegmentTime + kFrameTime - 1e-6) << i;
        EXPECT_LE(gap, PlayerController::kAddSegmentTime + 2 * kFrameTime + 1e-6) << i;
    }
}

TEST_F(PencilBodyTest, ABoosterAndADetractorNetTheirSumWithAFloatingTextEach) {
    StartLevel();
    StartRunning();
    GrowTo(5);
    Player().HandleCollectBooster(4);
    Player().HandleCollectDetractor(2);
    // No frame has run since the two pick-ups, so the whole net amount, 4 - 2 = 2, is still
    // pending.
    EXPECT_EQ(Player().CurrentAddedBody(), 2);
    std::vector<std::string> texts;
    for (const auto& fader : Effects().ListCanvasGroupFader()) {
        if (fader->gameObject().ActiveSelf()) {
            texts.push_back(fader->amountText->GetText());
        }
    }
    // An exact match in list order: a third active text, or one merged "+2", would fail.
    EXPECT_EQ(texts, (std::vector<std::string>{"+4", "-2"}));

    // Each added segment shows its shrinking ring (a ring lasts less than a segment's step).
    int ringsStarted = 0;
    // Holds whether each ring was shown in the frame before, so that only a change from hidden to
    // shown counts. A ring visible for several frames adds 1, and a ring used again adds another.
    std::vector<bool> wasShown;
    for (int frame = 0; frame < 60; ++frame) {
        harness_.Step(1, kFrameTime);
        const auto& rings = Effects().ListPencilBodyScaler();
        // The list may grow while the loop runs; new entries start as not shown, so a ring that
        // first appears already active is counted.
        wasShown.resize(rings.size(), false);
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const bool shown = rings[i]->gameObject().ActiveSelf();
            ringsStarted += shown && !wasShown[i] ? 1 : 0;
            wasShown[i] = shown;
        }
    }
    EXPECT_EQ(Player().BodySegmentCount(), 7) << "only the net two segments are added";
    EXPECT_EQ(ringsStarted, 2);

    // Gate handlers take any amount, zero and negative ones included.
    Player().HandleCollectBooster(0);
    // Taking away -1 adds one, so the pending amount goes 0, then 1, and the -1 of the next call
    // brings it back to 0.
    Player().HandleCollectDetractor(-1);
    Player().UpdatePencilBody(-1);
    EXPECT_EQ(Player().CurrentAddedBody(), 0);
}

// Follows one death from the removals through the physics to the game over state. The loop runs it
// for an exact loss and for one larger than the body, and both must look the same from outside.
TEST_F(PencilBodyTest, LosingTheLastSegmentKillsThePencilAndTellsTheLevelASecondLater) {
    // A detractor of 3 on 3 segments, and one of 5 whose surplus is discarded at the death.
    for (int detract : {3, 5}) {
        SCOPED_TRACE(detract);
        StartLevel();
        states_.clear();
        StartRunning();
        GrowTo(3);
        // Taken before the loss, so that pieces already in flight are subtracted from the later
        // count.
        const int piecesBefore = ShownPieces();
        const engine::Vec3 camera = Rig().cameraTrans->LocalPosition();
        Player().HandleCollectDetractor(detract);
        const std::vector<double> removals = BodyChanges(1.0, [&] { return IsDead(Player()); });
        ASSERT_TRUE(IsDead(Player()));
        // Both cases give three removals, since a loss of 5 finds only 3 segments to take. The
        // pending amount is 0 afterwards, not -2.
        ASSERT_EQ(removals.size(), 3u);
        for (std::size_t i = 1; i < removals.size(); ++i) {
            const double gap = removals[i] - removals[i - 1];
            EXPECT_GE(gap, PlayerController::kRemoveSegmentTime + kFrameTime - 1e-6);
            EXPECT_LE(gap, PlayerController::kRemoveSegmentTime + 2 * kFrameTime + 1e-6);
        }
        EXPECT_EQ(Player().CurrentAddedBody(), 0);
        EXPECT_EQ(ShownPieces() - piecesBefore, 3) << "a piece thrown off for each segment lost";
        EXPECT_FALSE(Player().pencilBodyTrans->gameObject().ActiveSelf());
        EXPECT_FALSE(Player().trailRenderer->emitting);
        EXPECT_FALSE(Player().meshCollider->Enabled());
        // From here the physics moves the model, which the velocity checks below rely on. A revive
        // makes the body kinematic again.
        EXPECT_FALSE(Player().modelRigidBody->IsKinematic());

        // The jump and the tumble come with the next physics step, the shake 0.15 s later.
        const engine::Vec3 where = PlayerPosition();
        // 0.2 s is past the shake's start at 0.15 s, so the camera has already left the local
        // position recorded before the hit.
        harness_.StepSeconds(0.2, kFrameTime);
        EXPECT_GT(Player().modelRigidBody->Velocity().y, 5.0f);
        EXPECT_GT(engine::Length(Player().modelRigidBody->AngularVelocity()), 1.0f);
        EXPECT_NE(Rig().cameraTrans->LocalPosition(), camera);
        // Only the model's rigid body jumps and tumbles; the root has to stay, as a revived run
        // goes on from there.
        EXPECT_EQ(PlayerPosition(), where) << "the root stays where the pencil died";

        // The 0.2 s already stepped since the death is added, so the total is measured from the
        // death and not from this line.
        const double untilReported =
            0.2 + StepUntil([&] { return Reached(IngameState::Ingame_GameOver); });
        EXPECT_GE(untilReported, PlayerController::kDiedReportTime);
        EXPECT_LE(untilReported, PlayerController::kDiedReportTime + 3 * kFrameTime);
        EXPECT_TRUE(Player().meshCollider->Enabled());
    }
}

// Each case starts a fresh level with five segments and makes two contacts a known number of
// frames apart. The segments left show whether the second contact was charged.
TEST_F(PencilBodyTest, ObstacleContactCostsOneSegmentPerInvulnerabilityWindow) {
    struct Case {
        int framesApart;
        int cost;
    };
    // At 60 frames a second the 0.075 s window ends in the task phase of the 5th frame after a
    // hit: contacts 0.05 s (3 frames) and 5 frames apart cost one segment, 0.1 s apart two.
    for (const Case& c : {Case{3, 1}, Case{5, 1}, Case{6, 2}}) {
        SCOPED_TRACE(c.framesApart);
        StartLevel();
        StartRunning();
        GrowTo(5);
        engine::GameObject& obstacle = AddObstacle({0, -50, 0});
        auto touch = [&] {
            // The obstacle is put one unit above the player's position for a single frame, then
            // parked 50 units below the track, so that one call makes one contact.
            obstacle.transform().SetPosition(PlayerPosition() + engine::Vec3(0, 1, 0));
            harness_.Step(1, kFrameTime);
            obstacle.transform().SetPosition({0, -50, 0});
        };
        touch();
        // The first touch already stepped one frame, so framesApart - 1 more put the second
        // contact exactly framesApart frames after it. For 6 that is 1 + 5 frames, or 0.1 s.
        harness_.Step(c.framesApart - 1, kFrameTime);
        touch();
        // Losses are worked off over the following frames, so the count is read only after they
        // have had time to finish.
        harness_.StepSeconds(0.5, kFrameTime);
        EXPECT_EQ(Player().BodySegmentCount(), 5 - c.cost);
    }
}

TEST_F(PencilBodyTest, TheShieldMakesContactHarmlessUntilTheFrameAfterItEnds) {
    StartLevel();
    StartRunning();
    GrowTo(5);
    // Set before the activation, to keep the shield, and with it the loop below, short.
    Player().shieldModeActiveTime = 1;
    Player().ActiveShieldMode();
    EXPECT_TRUE(Player().shieldObjectTrans->gameObject().ActiveSelf());
    engine::GameObject& obstacle = AddObstacle(PlayerPosition());
    // The pencil runs on, so the obstacle has to be moved to it again before each frame or the
    // contact would end.
    auto stayInContact = [&] {
        obstacle.transform().SetPosition(PlayerPosition() + engine::Vec3(0, 1, 0));
        harness_.Step(1, kFrameTime);
    };
    // The condition is read before the step, so the last pass covers the very frame in which the
    // shield ends. Contact in that frame must still cost nothing.
    while (Player().IsActiveShieldMode()) {
        stayInContact();
        ASSERT_EQ(Player().CurrentAddedBody(), 0);
        ASSERT_EQ(Player().BodySegmentCount(), 5);
    }
    EXPECT_FALSE(Player().shieldObjectTrans->gameObject().ActiveSelf());
    // The first frame that starts without the shield costs a segment at once, from 5 to 4.
    stayInContact();
    EXPECT_EQ(Player().BodySegmentCount(), 4);
}

TEST_F(PencilBodyTest, AReviveClearsNearbyObstaclesStandsStillThenRegrowsWithWhatCameLate) {
    StartLevel();
    states_.clear();
    StartRunning();
    Player().ActiveMagnetMode();
    Player().ActiveShieldMode();
    // Takes away the five segments a fresh run grows, which kills the pencil.
    Player().HandleCollectDetractor(5);
    StepUntil([&] { return IsDead(Player()); });
    // Amounts that come after the death are kept for the revived run.
    Player().UpdatePencilBody(2);
    StepUntil([&] { return Reached(IngameState::Ingame_GameOver); });
    const engine::Vec3 where = PlayerPosition();
    // The two distances lie on either side of the cleared reach: 29 units ahead is removed, 31
    // units behind is kept.
    engine::GameObject& near = AddObstacle(where + engine::Vec3(0, 0, 29));
    engine::GameObject& far = AddObstacle(where + engine::Vec3(0, 0, -31));

    Manager().SetContinueGame();
    StepUntil([&] { return IsLiving(Player()); });
    EXPECT_FALSE(near.ActiveSelf());
    EXPECT_TRUE(far.ActiveSelf());
    EXPECT_TRUE(Player().modelRigidBody->IsKinematic());
    EXPECT_TRUE(Player().trailRenderer->emitting);
    EXPECT_TRUE(Player().pencilBodyTrans->gameObject().ActiveSelf());
    EXPECT_EQ(Player().pencilModelsTrans->LocalPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(Player().pencilModelsTrans->LocalEulerAngles(), engine::Vec3(0.0f));

    // Stops two frames short of the still time, so the pencil must not have moved yet, and the
    // next wait may take at most three frames.
    harness_.StepSeconds(PlayerController::kReviveStillTime - 2 * kFrameTime, kFrameTime);
    EXPECT_EQ(PlayerPosition(), where);
    // Neither the granted segments nor the late 2 are added while the pencil stands still.
    EXPECT_EQ(BodyLength(), 0.0f);
    const double untilMoving = StepUntil([&] { return PlayerPosition() != where; });
    EXPECT_LE(untilMoving, 3 * kFrameTime);
    harness_.StepSeconds(0.5, kFrameTime);
    EXPECT_LT(Player().MovementSpeed(), kMovementSpeed) << "it accelerates again over 1 s";
    // 0.5 + 0.6 s passes the end of the one second ramp, so the speed can be compared exactly. It
    // also leaves time for seven segments at no more than about 0.13 s each.
    harness_.StepSeconds(0.6, kFrameTime);
    EXPECT_EQ(Player().MovementSpeed(), kMovementSpeed);
    EXPECT_EQ(Player().BodySegmentCount(), 7) << "the granted 5 plus the 2 that came late";
    EXPECT_FALSE(Player().IsActiveMagnetMode()) << "the modes ended with the death";
    EXPECT_FALSE(Player().IsActiveShieldMode());
}

TEST_F(PencilBodyTest, ARemovalWithNoSegmentLeftWaitsForPickUpsInsteadOfKilling) {
    StartLevel();
    states_.clear();
    StartRunning();
    Player().HandleCollectDetractor(5);
    StepUntil([&] { return IsDead(Player()); });
    // Stays pending over the death. The revive grants 5, so -10 + 5 = -5 is left, with no segment
    // to take it from.
    Player().UpdatePencilBody(-10);
    StepUntil([&] { return Reached(IngameState::Ingame_GameOver); });
    Manager().SetContinueGame();
    harness_.StepSeconds(2.0, kFrameTime);
    EXPECT_TRUE(IsLiving(Player())) << "nothing to remove, so no death";
    EXPECT_EQ(Player().BodySegmentCount(), 0);
    EXPECT_EQ(Player().CurrentAddedBody(), -5);
    EXPECT_GT(Player().MovementSpeed(), 0.0f);

    // Pays off the debt first: -5 + 6 = 1, so only one segment grows.
    Player().UpdatePencilBody(6);
    harness_.StepSeconds(0.5, kFrameTime);
    EXPECT_EQ(Player().BodySegmentCount(), 1);
    EXPECT_EQ(Player().CurrentAddedBody(), 0);
}

// The body's local y scale is its length in segments. The lengths go up and down in one level, so
// segments made for a long body must be hidden and shown again for later ones.
TEST_F(PencilBodyTest, TheStackShowsOneSegmentPerUnitAndKeepsTheCapOnTop) {
    StartLevel();
    engine::Transform& body = *Player().pencilBodyTrans;
    auto& stack = *body.gameObject().GetComponent<PencilBodyStack>();
    struct Case {
        float length;
        int shown;
    };
    // A started unit shows a whole segment, so 2.5 shows 3, while a length below zero shows none.
    // Going from 30 back to 3 proves that the surplus is hidden.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{2.5f, 3}, Case{30, 30},
                          Case{3, 3}, Case{-0.4f, 0}}) {
        SCOPED_TRACE(c.length);
        body.SetLocalScale({1, c.length, 1});
        stack.Layout();
        int shown = 0;
        float top = body.Position().y;
        for (engine::Transform* child : body.Children()) {
            // The name keeps the cap and other children out of both the count and the measured
            // top.
            if (child->gameObject().Name() == "Segment" && child->gameObject().ActiveSelf()) {
                ++shown;
                top = std::max(
                    top,
                    child->gameObject().GetComponent<engine::MeshRenderer>()->WorldBounds().max.y);
            }
        }
        EXPECT_EQ(shown, c.shown);
        // With 2.5 the top lies at 2.5 segment heights although 3 segments are shown. A length of
        // -0.4 counts as 0, which puts the cap on the body's base.
        const float bodyTop = body.Position().y + std::max(c.length, 0.0f) * stack.segmentHeight;
        if (c.shown > 0) {
            EXPECT_NEAR(top, bodyTop, 0.02f) << "the segments keep their height";
        }
        EXPECT_NEAR(stack.capTrans->Position().y, bodyTop, 1e-4f);
    }
    // The longest case needs 30 objects, so a higher total, unless more were prepared at the
    // start, would mean that a layout made new ones instead of reusing them.
    EXPECT_EQ(stack.SegmentObjectCount(), std::max(30, stack.preparedSegmentCount))
        << "segments are reused";
}

}  // namespace

}  // namespace Tarnwick
