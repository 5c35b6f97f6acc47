/*
 * Plays the end of a level frame by frame and checks the race between the player's pencil and the
 * rival's: the winner, the read-out, the drawings and the rival's prepared body. The tests that
 * run the race start a short level, set the player's length and step until BodyAtFinish() rises
 * above 0, which marks the touch of the finish. The glide to the drawing spot follows, and the
 * first shrinking of the rival's body marks the start of drawing. Bodies burn 8 segments a second,
 * so expected times and radii are lengths divided by 8. Several cases run on one fixture, each
 * starting its own level.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/EnemyController.h"
#include "game/player/PencilBodyStack.h"
#include "game/ui/IngameViewController.h"
#include "tests/game/player/IngameFixture.h"

namespace Tarnwick {

namespace {

using FinishRunTest = IngameFixture;

// `entry` with one straight of four platforms and then the finish, with a rival of `rivalLength`.
nlohmann::json ShortLevel(nlohmann::json entry, int rivalLength) {
    entry["minTotalPlatformAmount"] = entry["maxTotalPlatformAmount"] = 4;
    entry["minEnemyLength"] = rivalLength;
    // The upper end is exclusive: 9 and 10 leave 9 as the only possible length.
    entry["maxEnemyLength"] = rivalLength + 1;
    return entry;
}

// The body's vertical scale is its length in segments. It drops below the starting length on the
// first frame of burning, which the tests use to notice that drawing has begun.
float RivalBody(EnemyController& rival) {
    return rival.pencilBodyTrans->LocalScale().y;
}

TEST_F(FinishRunTest, TheLongerPencilWinsTheRaceAndATieWins) {
    struct Case {
        std::string name;
        int segments;
        int rivalLength;
        // Given the moment the finish is touched, applied during the glide.
        int pendingAtFinish;
        bool wins;
    };
    // The race is decided by the length at the touch plus what is pending: 6 + 5 = 11 beats 9, 12
    // - 5 = 7 loses to it, and 7 + 2 = 9 ties, which counts as a win.
    const Case cases[] = {
        {"longer", 12, 9, 0, true},
        {"shorter", 6, 9, 0, false},
        {"tie", 9, 9, 0, true},
        {"grows in the glide", 6, 9, 5, true},
        {"shrinks in the glide", 12, 9, -5, false},
        {"a tie made in the glide", 7, 9, 2, true},
        {"grows in the glide and while drawing", 6, 9, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(ShortLevel(QuietEntry(), c.rivalLength));
        // Drops the states recorded up to and during the level's start, so that an earlier case's
        // outcome is not left among this one's.
        states_.clear();
        StartRunning();
        GrowTo(c.segments);
        ASSERT_EQ(Rival().Length(), c.rivalLength);

        StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
        // At the touch this holds the length without the pending change; once the drawing is over,
        // the same call must include it.
        EXPECT_EQ(Player().BodyAtFinish(), c.segments);
        Player().UpdatePencilBody(c.pendingAtFinish);
        // StepUntil returns the time it stepped, here from the touch to the first burning frame,
        // which is the length of the glide.
        const double glide =
            StepUntil([&] { return RivalBody(Rival()) < static_cast<float>(c.rivalLength); });
        EXPECT_NEAR(glide, PlayerController::kFinishGlideTime, 2 * kFrameTime);
        EXPECT_NEAR(engine::Distance(PlayerPosition(), Player().finishPoint->Position()), 0.0f,
                    1e-3f);
        EXPECT_EQ(Player().trailRenderer->time, PlayerController::kFinishTrailTime);

        // Both burn 8 segments a second from the same frame on.
        double playerDone = -1.0;
        // A negative time means not done yet, and is what a rival that is beaten to it keeps.
        double rivalDone = -1.0;
        for (double t = kFrameTime; t < 4.0 && playerDone < 0.0; t += kFrameTime) {
            harness_.Step(1, kFrameTime);
            // Both pencils are looked at after the same step, so in a tie both times are recorded
            // before the loop ends.
            if (rivalDone < 0.0 && Rival().IsDoneDrawing()) {
                rivalDone = t;
            }
            if (Player().IsDoneDrawing()) {
                playerDone = t;
            }
        }
        ASSERT_GT(playerDone, 0.0);
        EXPECT_EQ(Player().BodyAtFinish(), c.segments + c.pendingAtFinish)
            << "the length the race was drawn with";
        const float drawn = static_cast<float>(c.segments + c.pendingAtFinish);
        // Only a length that was settled at the touch is timed: 12 segments should take 12 / 8 =
        // 1.5 s, give or take two frames.
        if (c.pendingAtFinish == 0) {
            EXPECT_NEAR(playerDone, drawn / 8.0f, 2 * kFrameTime);
        }
        if (c.wins) {
            EXPECT_NEAR(rivalDone, c.rivalLength / 8.0f, 2 * kFrameTime);
            StepUntil([&] { return Reached(IngameState::Ingame_CompleteLevel); }, 0.1);
            EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_CompletedLevel);
            EXPECT_FALSE(Rival().modelRigidBody->IsKinematic()) << "the rival jumps off";
            EXPECT_FALSE(Rival().pencilBodyTrans->gameObject().ActiveSelf());
            EXPECT_TRUE(Player().modelRigidBody->IsKinematic());
            continue;
        }
        // Lost: the rival stops where it is and keeps what is left of its body.
        EXPECT_LT(rivalDone, 0.0);
        // Kept for comparison after the wait below, to show that the rival stops burning when the
        // player runs out. With 6 against 9 about 3 segments are left.
        const float rivalLeft = RivalBody(Rival());
        EXPECT_GT(rivalLeft, 0.0f);
        EXPECT_FALSE(Player().modelRigidBody->IsKinematic());
        // The loss is reported only after a delay, so the time is bounded on both sides: not
        // early, and at most three frames late.
        const double untilOver = StepUntil([&] { return Reached(IngameState::Ingame_GameOver); });
        EXPECT_GE(untilOver, PlayerController::kLostReportTime);
        EXPECT_LE(untilOver, PlayerController::kLostReportTime + 3 * kFrameTime);
        EXPECT_EQ(RivalBody(Rival()), rivalLeft);
        EXPECT_FALSE(Rival().IsDoneDrawing());
        EXPECT_TRUE(Rival().modelRigidBody->IsKinematic());
        // Losing the race is not a death: the game is over while the player's state is still
        // living.
        EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    }
}

TEST_F(FinishRunTest, TheShieldAndItsPanelStayHiddenFromTheFinishOn) {
    // Set before the level starts, since this test reads the HUD.
    withViews_ = true;
    StartLevel(ShortLevel(QuietEntry(), 9));
    StartRunning();
    GrowTo(12);
    Player().ActiveShieldMode();
    StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
    // The hiding is given one frame after the touch to take effect before the first check.
    harness_.Step(1, kFrameTime);
    // At 60 frames a second this watches two seconds, so a panel or shield that flickers back for
    // a single frame is caught.
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_FALSE(Hud().shieldModePanelTrans->gameObject().ActiveSelf()) << frame;
        ASSERT_FALSE(Player().shieldObjectTrans->gameObject().ActiveSelf()) << frame;
        harness_.Step(1, kFrameTime);
    }
    EXPECT_TRUE(Player().IsActiveShieldMode()) << "its time keeps running unseen";
}

// The HUD's race card: hidden until both pencils draw, then both lengths as whole segments
// left, only ever counting down, from the lengths the pencils start drawing with; the winner's
// ribbon as soon as one is out, naming the same winner as the level's outcome, with what the
// winner has left.
TEST_F(FinishRunTest, TheReadOutCountsBothLengthsDownAndNamesTheWinner) {
    struct Case {
        std::string name;
        int segments;
        int rivalLength;
        const char* winner;
        // What each has left when the ribbon appears, which is the difference in lengths for the
        // winner (12 - 9 = 3) and 0 for the loser.
        int playerLeft;
        int rivalLeft;
        IngameState outcome;
    };
    const Case cases[] = {
        {"longer", 12, 9, IngameViewController::kPlayerWins, 3, 0,
         IngameState::Ingame_CompleteLevel},
        {"shorter", 6, 9, IngameViewController::kRivalWins, 0, 3, IngameState::Ingame_GameOver},
        {"tie", 9, 9, IngameViewController::kPlayerWins, 0, 0, IngameState::Ingame_CompleteLevel},
    };
    withViews_ = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(ShortLevel(QuietEntry(), c.rivalLength));
        states_.clear();
        StartRunning();
        GrowTo(c.segments);
        IngameViewController& hud = Hud();
        // Looks at the whole hierarchy, so a part under a hidden parent counts as hidden.
        auto shown = [](const engine::RectTransform* part) {
            return part->gameObject().ActiveInHierarchy();
        };
        // std::stoi throws on text that does not start with a number, so an empty label fails the
        // test too.
        auto number = [](const engine::Text* text) { return std::stoi(text->GetText()); };

        StepUntil([&] { return Player().BodyAtFinish() > 0; }, 12.0);
        EXPECT_FALSE(shown(hud.racePanelTrans)) << "not before the race";
        StepUntil([&] { return shown(hud.racePanelTrans); });
        EXPECT_TRUE(Player().IsDrawingAtFinish()) << "from the race's first frame";
        // The full lengths show even if a frame has already burned: 12 - 8 / 60 is about 11.87,
        // which rounds up to 12.
        EXPECT_EQ(number(hud.playerLengthText), c.segments);
        EXPECT_EQ(number(hud.rivalLengthText), c.rivalLength);

        int player = c.segments;
        int rival = c.rivalLength;
        // The frame limit keeps a ribbon that never comes from hanging the test. The shorter
        // pencil is out after 9 / 8 s at the latest, about 68 frames, well within 200.
        for (int frame = 0; frame < 200 && !shown(hud.winnerPanelTrans); ++frame) {
            harness_.Step(1, kFrameTime);
            // A number may stand still from one frame to the next, as a segment lasts 7.5 frames,
            // but it must not rise.
            ASSERT_LE(number(hud.playerLengthText), player) << frame;
            ASSERT_LE(number(hud.rivalLengthText), rival) << frame;
            player = number(hud.playerLengthText);
            rival = number(hud.rivalLengthText);
            // The labels must match the bodies in the same frame, not trail a frame behind.
            ASSERT_EQ(player, IngameViewController::RaceLength(Player().BodyLength()));
            ASSERT_EQ(rival, IngameViewController::RaceLength(Rival().BodyLength()));
        }
        ASSERT_TRUE(shown(hud.winnerPanelTrans));
        EXPECT_EQ(hud.winnerText->GetText(), c.winner);
        // These are the numbers read in the frame the ribbon appeared. After 68 frames a body of
        // 12 has burned about 9.07 and holds 2.93, shown as 3.
        EXPECT_EQ(player, c.playerLeft);
        EXPECT_EQ(rival, c.rivalLeft);

        StepUntil([&] { return Reached(c.outcome); }, 4.0);
        EXPECT_EQ(hud.winnerText->GetText(), c.winner) << "the ribbon stays to the end";
    }
}

// Lengths shown during the race: whole segments left, rounded up, so only an empty body shows 0.
TEST(FinishRaceLengthTest, ShowsTheSegmentsLeftRoundedUp) {
    // One frame burns 8 / 60, about 0.13 of a segment. 11.87 is thus a body of 12 after one frame,
    // and -0.13 one that its last frame took below zero, which must show as 0.
    const struct {
        float body;
        int shown;
    } cases[] = {{12.0f, 12}, {11.87f, 12}, {11.0f, 11}, {0.1f, 1}, {0.0f, 0}, {-0.13f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(IngameViewController::RaceLength(c.body), c.shown) << c.body;
    }
}

TEST_F(FinishRunTest, SegmentsLostAfterTheFinishLoseTheRaceInsteadOfKillingThePencil) {
    StartLevel(ShortLevel(QuietEntry(), 9));
    states_.clear();
    StartRunning();
    GrowTo(3);
    StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
    // Takes away more than the 3 segments there are, which would leave less than nothing. Coming
    // after the touch, it must cost the race and not the pencil's life.
    Player().UpdatePencilBody(-5);
    StepUntil([&] { return Reached(IngameState::Ingame_GameOver); }, 4.0);
    EXPECT_EQ(Player().GetPlayerState(), PlayerState::Player_Living);
    EXPECT_TRUE(Player().IsDoneDrawing());
    // Runs on past the outcome so that a late change of state would show up as the last one
    // recorded.
    harness_.StepSeconds(2.0, kFrameTime);
    EXPECT_EQ(states_.back(), IngameState::Ingame_GameOver) << "no revive offer follows";
}

TEST_F(FinishRunTest, TheRivalDrawsItsLengthAtEightSegmentsASecondThenJumps) {
    struct Case {
        int length;
        int frames;
    };
    // 9 / 8 s = 67.5 frames: the 68th step leaves it used up, seen one frame later.
    for (const Case& c : {Case{9, 69}, Case{0, 0}}) {
        SCOPED_TRACE(c.length);
        StartLevel(ShortLevel(QuietEntry(), 5));
        ASSERT_TRUE(Rival().gameObject().ActiveInHierarchy()) << "the short path is all laid";
        const engine::Vec3 spot = Rival().transform().Position();
        // Sets the rival up and starts it directly, without the player's run, so the length from
        // the level entry is replaced by the case's own.
        Rival().OnSetup(c.length);
        EXPECT_EQ(Rival().trailRenderer->PositionCount(), 0);
        EXPECT_EQ(Rival().trailRenderer->startColor, Manager().GetDrawColor());
        Rival().StartDrawing();
        int frames = 0;
        // Counts the frames until the body is used up. With a length of 0 the rival must be done
        // at once, or within the one frame of tolerance; the limit of 200 ends the loop if it
        // never finishes.
        while (!Rival().IsDoneDrawing() && frames < 200) {
            harness_.Step(1, kFrameTime);
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_FALSE(Rival().pencilBodyTrans->gameObject().ActiveSelf());
        EXPECT_FALSE(Rival().modelRigidBody->IsKinematic());
        // The line hangs on the rival's own object and not on the models that jump, so the jump
        // does not carry it along.
        EXPECT_EQ(&Rival().trailRenderer->transform().Parent()->gameObject(),
                  &Rival().gameObject());
        // The model moves outward at 1 unit a second while drawing, so 9 segments end it 9 / 8 =
        // 1.125 units from the middle.
        EXPECT_NEAR(Rival().modelsTrans->LocalPosition().z, c.length / 8.0f, 2 * kFrameTime);
        EXPECT_NEAR(engine::Distance(Rival().transform().Position(), spot), 0.0f, 1e-3f)
            << "it turns on its spot";
        harness_.StepSeconds(0.1, kFrameTime);
        EXPECT_GT(Rival().modelRigidBody->Velocity().y, 5.0f);
    }
}

// The rival's segments are made when the level starts, as many as its longest length in the
// level table: none is made at the finish, where a run could be in full swing.
TEST_F(FinishRunTest, TheRivalsBodyIsMadeAheadForItsLongestLength) {
    struct Case {
        int minLength;
        int maxLength;
        int longest;
    };
    // The upper end is exclusive, so 20 to 31 gives at most 30, while equal ends give that very
    // length.
    for (const Case& c : {Case{20, 31, 30}, Case{7, 7, 7}}) {
        SCOPED_TRACE(c.minLength);
        // The 0 does not last: both ends of the range are overwritten just below.
        nlohmann::json entry = ShortLevel(QuietEntry(), 0);
        entry["minEnemyLength"] = c.minLength;
        entry["maxEnemyLength"] = c.maxLength;
        StartLevel(entry);
        harness_.Step(1, kFrameTime);
        ASSERT_TRUE(Rival().gameObject().ActiveInHierarchy()) << "the short path is all laid";
        engine::Transform& body = *Rival().pencilBodyTrans;
        int shown = 0;
        // Only active children are counted: segments made ahead but not needed for the drawn
        // length are inactive. A rival of 24, say, shows 24 out of 30 objects.
        for (engine::Transform* child : body.Children()) {
            shown += child->gameObject().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, Rival().Length());
        EXPECT_EQ(body.gameObject().GetComponent<PencilBodyStack>()->SegmentObjectCount(),
                  c.longest);
    }
}

// Each pencil draws a spiral out from its spot at 1 unit a second, as wide as its length / 8,
// but no wider than kDrawingMaxRadius: however long they are, the two drawings stay discs on the
// finish platform with room between them.
TEST_F(FinishRunTest, ALongPencilsDrawingStaysADiscOnTheFinishPlatform) {
    struct Case {
        int segments;
        int rivalLength;
        float radius;
        float rivalRadius;
    };
    const float most = PlayerController::kDrawingMaxRadius;
    // Radii are lengths over 8 up to the limit: 12 gives 1.5 and 30 gives 3.75, while 36 would
    // give 4.5 and is held at the limit.
    for (const Case& c :
         {Case{12, 9, 1.5f, 1.125f}, Case{36, 30, most, 3.75f}, Case{100, 80, most, most}}) {
        SCOPED_TRACE(c.segments);
        StartLevel(ShortLevel(QuietEntry(), c.rivalLength));
        StartRunning();
        SetBody(c.segments);
        StepUntil([&] { return Player().BodyAtFinish() > 0; }, 10.0);
        StepUntil([&] { return RivalBody(Rival()) < static_cast<float>(c.rivalLength); });
        // Both spots are read once drawing has begun, when the glide is over, and serve as the
        // fixed centres for the distances below.
        const engine::Vec3 centre = PlayerPosition();
        const engine::Vec3 rivalCentre = Rival().transform().Position();
        float widest = 0.0f;
        float rivalWidest = 0.0f;
        while (!Player().IsDoneDrawing()) {
            harness_.Step(1, kFrameTime);
            widest =
                std::max(widest, engine::Distance(Player().pencilModelsTrans->Position(), centre));
            // Once done, the rival jumps off its spiral.
            if (!Rival().IsDoneDrawing()) {
                rivalWidest = std::max(
                    rivalWidest, engine::Distance(Rival().modelsTrans->Position(), rivalCentre));
            }
        }
        // The tolerance is a distance here: at 1 unit a second, two frames' time equals two
        // frames' travel.
        EXPECT_NEAR(widest, c.radius, 2 * kFrameTime);
        EXPECT_NEAR(rivalWidest, c.rivalRadius, 2 * kFrameTime);
        EXPECT_LE(widest, most + 1e-4f);
        const engine::Transform& finish = Manager().finishPlatformTrans->transform();
        // Projecting on the platform's right axis gives the spot's sideways offset from the
        // middle, whichever way the finish faces.
        const float across = std::abs(engine::Dot(centre - finish.Position(), finish.Right()));
        const float lineHalfWidth = 0.5f * Player().trailRenderer->width;
        // Offset, radius and half the line's width together give the drawing's outermost edge,
        // which must stay inside half the platform's width.
        EXPECT_LT(across + widest + lineHalfWidth, 0.5f * Manager().PlatformSize().x);
        // The spots must lie further apart than both radii together, with more than 2 units to
        // spare.
        EXPECT_GT(engine::Distance(centre, rivalCentre), widest + rivalWidest + 2.0f);
    }
}

}  // namespace

}  // namespace Tarnwick
