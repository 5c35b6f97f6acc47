#pragma once

// The real "Ingame" scene with the game's services and screens, both ad networks scripted
// (AdsFixture). The pencil is held still, so that only the in-game manager and the screens act:
// a test plays the level's turns (a death, the finish) through the manager, as the pencil
// would, and the manager shows the in-game, revive and end-game views after their delays.
//
// Frames last 1/64 s, so that every wait and animation of the screens ends on a frame.

#include <string>

#include "game/level/IngameManager.h"
#include "game/services/CoinManager.h"
#include "game/ui/EndGameViewController.h"
#include "game/ui/IngameViewController.h"
#include "game/ui/ReviveViewController.h"
#include "tests/game/ads/AdsFixture.h"

namespace Tarnwick {

class IngameScreensFixture : public AdsFixture {
public:
    static constexpr double kFrameTime = 1.0 / 64.0;

protected:
    // Starts the game once (home scene, both networks up), then loads "Ingame" with `level`
    // stored and runs its first frame; the in-game view comes a frame later.
    void LoadLevel(int level = 1);
    // Loads the level and runs until it plays (0.15 s after its start).
    void StartLevel(int level = 1);
    // Every pending ad request fills (a rewarded video is then ready) or comes back empty.
    void SettleVideos(bool filled) { SettleLoads(filled); }

    void Step(int frames = 1) { harness_.Step(frames, kFrameTime); }
    void StepSeconds(double seconds) { harness_.StepSeconds(seconds, kFrameTime); }
    // Steps until `view` is shown, at most `limit` seconds; returns the seconds stepped (the
    // test fails when the view does not come).
    double StepUntilShown(const BaseViewController& view, double limit = 3.0);
    // The pencil loses its last segment; with a ready video the revive view comes 1 s later.
    void PencilDies() { Manager().HandlePlayerDied(); }

    IngameManager& Manager() { return *IngameManager::Instance(); }
    CoinManager& Coins();
    IngameViewController& Hud() { return *Views().IngameViewController(); }
    ReviveViewController& ReviveView() { return *Views().ReviveViewController(); }
    EndGameViewController& EndGameView() { return *Views().EndGameViewController(); }

    // The button sounds played so far.
    int ButtonSounds();

private:
    bool gameStarted_ = false;
};

}  // namespace Tarnwick
