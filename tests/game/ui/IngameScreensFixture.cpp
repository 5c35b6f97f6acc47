/*
 * Brings the game and its "Ingame" scene up for the screen tests and steps them in fixed frames.
 * StartLevel builds on LoadLevel, which starts the game and the ad networks on its first call
 * alone, so a test may load several levels in one run.
 */
#include "tests/game/ui/IngameScreensFixture.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"

namespace Tarnwick {

void IngameScreensFixture::LoadLevel(int level) {
    if (!gameStarted_) {
        StartGame();
        InitializeNetworks();
        gameStarted_ = true;
    }
    // Stored before the scene loads, so that the level is there when the scene starts.
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, level);
    harness_.LoadScene("Ingame");
    Step();
    // Repeated on each load, as the controller belongs to the scene just loaded.
    PlayerController::Instance()->SetEnabled(false);
}

void IngameScreensFixture::StartLevel(int level) {
    LoadLevel(level);
    StepSeconds(IngameManager::kPlayingDelay + kFrameTime);
    ASSERT_EQ(Manager().IngameState(), IngameState::Ingame_Playing);
}

double IngameScreensFixture::StepUntilShown(const BaseViewController& view, double limit) {
    double seconds = 0.0;
    while (!view.gameObject().ActiveInHierarchy() && seconds < limit) {
        // Waits for the ad reports first, so that the coming frame can act on them.
        admob_.WaitForReports();
        Step();
        seconds += kFrameTime;
    }
    EXPECT_TRUE(view.gameObject().ActiveInHierarchy()) << "not shown within " << limit << " s";
    return seconds;
}

CoinManager& IngameScreensFixture::Coins() {
    return *ServicesManager::Instance()->CoinManager();
}

int IngameScreensFixture::ButtonSounds() {
    int sounds = 0;
    for (const engine::AudioCall& call :
         audio_.Recorder()->CallsOf(engine::AudioAction::PlayOneShot)) {
        sounds += call.clip == "button";
    }
    return sounds;
}

}  // namespace Tarnwick
