/*
 * Covers the two kinds of gate on the track, those that add segments to the pencil and those that
 * take them away. Both are placed through one helper that hides their different types, so the same
 * checks run on either. The tests look at what a touch does to the gate, the pencil, the sound and
 * the floating amount, at how near the pencil must be, and at when a passed gate is freed. Scenes
 * are restarted between cases, so counts begin afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/track/BoosterController.h"
#include "game/track/CanvasGroupFader.h"
#include "game/track/DetractorController.h"
#include "tests/game/track/PiecesFixture.h"

namespace Tarnwick {
namespace {

using engine::Vec3;

class GateControllerTest : public PiecesFixture {
protected:
    // A gate of either kind, seen the same way.
    struct Gate {
        engine::GameObject* object;
        std::string label;
    };

    // The label is copied when the gate is placed, so it can still be compared after the touch has
    // switched the gate off.
    Gate PlaceGate(bool booster, const Vec3& position, int amount) {
        if (booster) {
            BoosterController& gate = PlaceBooster(position, amount);
            return {&gate.gameObject(), gate.boostAmountText->GetText()};
        }
        DetractorController& gate = PlaceDetractor(position, amount);
        return {&gate.gameObject(), gate.detractAmountText->GetText()};
    }

    // The text of the floating amount shown last.
    std::string LastFaderText() {
        // The last entry in the list is the last amount shown only while no older fader is reused.
        // The amount test makes sure of that by expecting exactly one fader.
        const auto& faders = Effects().ListCanvasGroupFader();
        return faders.empty() ? "(none)" : faders.back()->amountText->GetText();
    }
};

struct AmountCase {
    bool booster;
    // Given without a sign; the kind of gate decides whether it adds or removes, as `change`
    // spells out.
    int amount;
    const char* label;
    int change;
    const char* shown;  // the floating amount over the pencil
};

// The two zero rows separate the texts: the gate's label keeps its sign, "+0" or "-0", while the
// floating amount is a plain "0".
const AmountCase kAmountCases[] = {
    {true, 3, "+3", +3, "+3"},
    {false, 2, "-2", -2, "-2"},
    {true, 0, "+0", 0, "0"},
    {false, 0, "-0", 0, "0"},
};

TEST_F(GateControllerTest, AGateShowsItsAmountAndHandsItToThePencilOnce) {
    for (const AmountCase& c : kAmountCases) {
        SCOPED_TRACE(c.label);
        StartPlaying();
        ClearSounds();
        // Half a unit ahead is within reach, so the single step that follows is enough for the
        // touch.
        Gate gate = PlaceGate(c.booster, PlayerPosition() + Vec3(0, 0, 0.5f), c.amount);
        EXPECT_EQ(gate.label, c.label);
        Step();
        EXPECT_FALSE(gate.object->ActiveSelf()) << "used up by the touch, whatever its amount";
        EXPECT_EQ(LastFaderText(), c.shown);
        // The clip follows the kind of gate and not the amount, so a gate of 0 is heard too.
        const auto& clip = c.booster ? Sound().AddPencilBody() : Sound().RemovePencilBody();
        EXPECT_GE(TimesPlayed(clip), 1);
        // Gives the segments time to arrive or leave. A gate of +3 must end at the initial amount
        // plus 3; acting twice would give plus 6 and a second fader.
        StepSeconds(0.8);
        EXPECT_EQ(Segments(), Player().initialBodyAmount + c.change);
        EXPECT_EQ(Effects().ListCanvasGroupFader().size(), 1u) << "the gate acted once";
    }
}

struct ReachCase {
    const char* what;
    Vec3 offset;  // from the pencil's root, which stands on the path
    bool touched;
};

// The pencil's capsule is less than half a unit thick, so a gate 1.6 units to its side stays
// more than a unit away from it.
const ReachCase kReachCases[] = {
    {"beside the pencil, within a unit of it", {1.2f, 1.0f, 0}, true},
    {"just out of reach beside it", {1.6f, 1.0f, 0}, false},
    {"just out of reach ahead of it", {0, 1.0f, 1.6f}, false},
};

TEST_F(GateControllerTest, AGateActsOnlyWithinAUnitOfThePencil) {
    for (const ReachCase& c : kReachCases) {
        SCOPED_TRACE(c.what);
        StartPlaying();
        for (bool booster : {true, false}) {
            Gate gate = PlaceGate(booster, PlayerPosition() + c.offset, 2);
            StepSeconds(0.5);
            EXPECT_EQ(gate.object->ActiveSelf(), !c.touched);
            // Removes a gate that was not touched, so the two kinds never stand there together.
            gate.object->SetActive(false);
        }
        // The segment count comes out the same whether both gates acted or neither did. The check
        // on the faders is what tells the two apart.
        EXPECT_EQ(Segments(), Player().initialBodyAmount) << "+2 and -2 cancel out, or neither";
        EXPECT_EQ(Effects().ListCanvasGroupFader().empty(), !c.touched);
    }
}

// Gates 16 and 14 units behind lie on either side of the limit of 15, and the one 200 ahead shows
// that distance alone does not free a gate.
TEST_F(GateControllerTest, AGatePassedBy15IsFreedWhateverThePencilsState) {
    for (bool living : {true, false}) {
        SCOPED_TRACE(living ? "living" : "not yet living");
        if (living) {
            StartPlaying();
        } else {
            StartLevel();
        }
        Gate behind = PlaceGate(true, PlayerPosition() + Vec3(0, 0, -16), 1);
        Gate near = PlaceGate(false, PlayerPosition() + Vec3(0, 0, -14), 1);
        Gate ahead = PlaceGate(true, PlayerPosition() + Vec3(0, 0, 200), 1);
        Step(2);
        EXPECT_FALSE(behind.object->ActiveSelf());
        EXPECT_TRUE(near.object->ActiveSelf());
        EXPECT_TRUE(ahead.object->ActiveSelf());
    }
}

}  // namespace
}  // namespace Tarnwick
