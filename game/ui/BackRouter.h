#pragma once

#include "engine/core/Component.h"

namespace Tarnwick {

// Routes the one back action (engine::Key::Back: Escape on a desktop, the phone's back key or
// gesture) to the screen in front, which does what its own buttons would. It lives on the view
// manager's object, so it serves every scene. The rule behind each row: nothing the player has
// earned is lost and nothing is paid twice.
//
//   screen in front                     back does
//   ----------------------------------  ---------------------------------------------------------
//   a full-screen ad (the app paused)   nothing here: the ad's SDK answers it (the desktop
//                                       overlay closes the ad when its close button shows, and
//                                       does nothing during a rewarded video's count-down)
//   any screen leaving for a scene      nothing (a scene button was pressed; the change is on)
//   Loading                             nothing
//   Home, settings folded out           folds them in, as the settings button
//   Home, quit question showing         closes the question, as its NO
//   Home                                asks "Quit Tarnwick?": YES quits the app, NO closes
//   Daily reward                        closes it for Home, as its close button
//   Leaderboard (name entry, board,     closes it for Home, as its close button
//     offline or connecting)
//   Character                           back to Home, as its close button
//   In-game HUD, level playing          pauses the level: the pause overlay (RESUME, HOME)
//   In-game HUD, pause overlay          resumes, as RESUME
//   In-game HUD, level not playing      nothing (starting, or the pencil has died or finished:
//                                       the revive offer or the end-game screen comes next)
//   Revive offer                        declines it, as its "no thanks" (the level is over)
//   End-game, coins not yet claimed     claims them, as the claim button (asks for no doubling)
//   End-game, coins claimed or none     back to Home, as its home button
//
// Each screen's row is its BaseViewController::OnBack.
class BackRouter : public engine::Component {
protected:
    void Update() override;
};

}  // namespace Tarnwick
