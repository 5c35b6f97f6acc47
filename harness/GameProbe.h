#pragma once

#include <string>
#include <string_view>

namespace Tarnwick {

// Answers a test's questions about the running game, for the browser tests, which see the page
// from outside (tests/web). Each question is one word (or "button:" and a name); the answer is
// text, empty when the thing asked about is not there:
//   "scene"   the active scene's name
//   "view"    the menu view in front (ViewType's number); empty outside the menus
//   "play"    the centre of the home screen's PLAY button as fractions of the screen, "X,Y"
//             (0,0 top-left, 1,1 bottom-right), while the button is shown
//   "button:NAME"  the centre of the first shown object called NAME ("Setting Button",
//             "Share Button", "Yes Button") as fractions of the screen, as "play" gives it
//   "quit"    "1" while the home screen asks "Quit Tarnwick?", else "0"
//   "pause"   "1" while a level's pause (PAUSED) shows, else "0"
//   "pencil"  the pencil's distance from the path's centre line, across the path (world units,
//             one side positive)
//   "paused"  "1" while the engine is paused (the app in the background), else "0"
//   "frames"  the frames run so far
//   "coins", "level"  the stored coin balance and the saved level
// Anything else answers "?".
class GameProbe {
public:
    static std::string Answer(std::string_view question);
};

}  // namespace Tarnwick
