#pragma once

namespace engine {

// The browser's back button and back gesture as the game's back action (Key::Back, which
// Escape also gives), so that going back inside the game (closing a screen, pausing a level)
// does not leave the page.
//
// A page sees the browser's back only as a step in its history: Guard adds one entry of the
// page's own on top of the page's (history.pushState, same address) and, when back takes the
// browser off it (popstate), puts it back and hands the game a back key press (SDL's
// SDL_SCANCODE_AC_BACK, the back key of a phone, through SDL's event queue). The entry is added
// at the player's first tap, click or key: an entry a page adds before the player touched it
// is one browsers skip on back (Chrome's history intervention), and until then back leaves
// the page as on any other page.
//
// When the game itself ends (the native back on the home screen asks "Quit Tarnwick?" and YES
// quits the app), Leave takes the browser back past the page's entries to the page before it;
// a tab opened on the game has none, and stays on the ended game.
class PageHistory {
public:
    static void Guard();
    static void Leave();
};

}  // namespace engine
