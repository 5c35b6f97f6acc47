#pragma once

#include <string>
#include <string_view>

namespace Tarnwick {

// A player name as the leaderboard server sent it, made safe to show and to log. The server
// is outside the game: a name may be of any length and hold control characters, terminal
// escape sequences or bytes that are not UTF-8.
class BoardName {
public:
    // As long as a name the game's own name field takes.
    static constexpr int kShownLength = 20;

    // `name` without control characters (U+0000–U+001F, U+007F–U+009F) and without bytes that
    // are not UTF-8: what a log line may hold. An escape sequence loses its ESC and shows as
    // the plain characters after it.
    static std::string Printable(std::string_view name);
    // Printable(name) cut to kShownLength characters, ending in "…" when it was longer.
    static std::string Shown(std::string_view name);
};

}  // namespace Tarnwick
