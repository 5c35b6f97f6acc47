// The board's reply as the leaderboard reads it (LeaderboardManager::ParseRows): any bytes a
// server may send. Besides the sanitizers' checks, the rows keep what the leaderboard screen
// relies on: highest level first, each name one field of one line, and the rows kept for the
// screen the first of all the rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Expect.h"
#include "game/services/LeaderboardManager.h"

namespace {

// The rows the game keeps (the services template's maxUserAmount).
constexpr int kShownRows = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using Tarnwick::LeaderboardManager;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto all = LeaderboardManager::ParseRows(reply, 0);
    const auto shown = LeaderboardManager::ParseRows(reply, kShownRows);
    fuzz::Expect(shown.size() == std::min<std::size_t>(all.size(), kShownRows),
                 "at most the rows asked for are kept, and no fewer");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& name = all[i].Username();
        fuzz::Expect(name.find_first_of("|\n") == std::string::npos,
                     "a name is one field of one line");
        fuzz::Expect(i == 0 || all[i - 1].Level() >= all[i].Level(), "highest level first");
        fuzz::Expect(i >= shown.size() ||
                         (shown[i].Username() == name && shown[i].Level() == all[i].Level()),
                     "the rows kept are the first rows");
    }
    return 0;
}
