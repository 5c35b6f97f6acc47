// What a hit shows, in the real "Ingame" scene with its services: an obstacle's hit floats a
// "-1" beside the pencil and flashes its body for a moment; a hit the shield takes costs
// nothing, pulses the shield bubble and plays the shield's own sound, once per contact.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/level/TrackLayers.h"
#include "game/player/HitFeedback.h"
#include "game/track/CanvasGroupFader.h"
#include "tests/game/track/PiecesFixture.h"

namespace Tarnwick {

namespace {

class HitFeedbackTest : public PiecesFixture {
protected:
    // A plain box on the obstacle layer round the still pencil.
    engine::GameObject& AddObstacle() {
        engine::GameObject& obstacle = engine::CreateGameObject("Obstacle");
        obstacle.SetLayer(TrackLayers::kObstacle);
        obstacle.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        obstacle.transform().SetPosition(PlayerPosition() + engine::Vec3(0, 0.5f, 0));
        return obstacle;
    }

    HitFeedback& Feedback() { return *Player().hitFeedback; }

    // The floating numbers showing now.
    std::vector<std::string> ShownAmounts() {
        std::vector<std::string> amounts;
        for (const auto& fader : Effects().ListCanvasGroupFader()) {
            if (fader->gameObject().ActiveSelf()) {
                amounts.push_back(fader->amountText->GetText());
            }
        }
        return amounts;
    }
};

TEST_F(HitFeedbackTest, AnObstacleHitFloatsMinusOneAndFlashesTheBodyForAMoment) {
    StartPlaying();
    const engine::Vec4 bodyColor = Feedback().bodyMaterial->Color();
    engine::GameObject& obstacle = AddObstacle();
    Step();
    obstacle.SetActive(false);
    EXPECT_EQ(ShownAmounts(), std::vector<std::string>{"-1"});
    EXPECT_TRUE(Feedback().IsFlashing());
    EXPECT_NE(Feedback().bodyMaterial->Color(), bodyColor) << "the body shows the hit";

    StepSeconds(HitFeedback::kFlashTime + 0.05);
    EXPECT_FALSE(Feedback().IsFlashing());
    EXPECT_EQ(Feedback().bodyMaterial->Color(), bodyColor) << "and is its own colour again";
    EXPECT_EQ(Segments(), Player().initialBodyAmount - 1);
}

TEST_F(HitFeedbackTest, AHitTheShieldTakesPulsesItWithItsOwnSoundOncePerContact) {
    StartPlaying();
    Player().ActiveShieldMode();
    const engine::Vec4 shieldColor = Feedback().shieldMaterial->Color();
    ClearSounds();
    engine::GameObject& obstacle = AddObstacle();
    Step();
    EXPECT_TRUE(Feedback().IsPulsing());
    EXPECT_NE(Feedback().shieldMaterial->Color(), shieldColor);
    // The probe keeps touching the box; the pulse and its sound come once.
    StepSeconds(HitFeedback::kPulseTime - 0.05);
    EXPECT_EQ(TimesPlayed(Sound().ShieldBlock()), 1);
    obstacle.SetActive(false);
    StepSeconds(0.1);
    EXPECT_FALSE(Feedback().IsPulsing());
    EXPECT_EQ(Feedback().shieldMaterial->Color(), shieldColor);
    EXPECT_EQ(Segments(), Player().initialBodyAmount) << "the shield's hit costs nothing";
    EXPECT_TRUE(ShownAmounts().empty()) << "no -1 for it";
    EXPECT_EQ(TimesPlayed(Sound().RemovePencilBody()), 0);

    obstacle.SetActive(true);
    Step();
    EXPECT_EQ(TimesPlayed(Sound().ShieldBlock()), 2) << "a new contact pulses again";
}

}  // namespace

}  // namespace Tarnwick
