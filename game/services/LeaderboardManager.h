#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "game/services/LeaderboardData.h"

namespace Tarnwick {

// The client of the online leaderboard (a Dreamlo board): it posts the saved level under the
// saved name, fetches the board as pipe-separated text and turns it into sorted rows, and
// checks whether the service answers and whether a name is taken. Every operation makes its
// own GET request through the engine's HTTP client and answers through its callback on the
// main thread (an empty callback is skipped); the requests run as tasks on this service, so
// they finish even when the screen that asked is gone.
//
// Wire protocol, with base = `baseAddress` (scheme, host and "/lb/"):
//   fetch  base + public code + "/pipe"       rows "name|level|...", one per line feed
//   post   base + private code + "/add-pipe/" + escaped name + "/" + level   (reply ignored)
// A request still running after kRequestWaitSeconds of game time counts as failed. With an
// empty `baseAddress` no board is configured: every request fails at once, without a network.
//
// The two codes are secrets: they go into the request addresses and nowhere else (the HTTP
// client never logs addresses). The only log output is one debug line per row compared by the
// name check.
class LeaderboardManager : public engine::Component {
public:
    static constexpr float kRequestWaitSeconds = 3.0f;

    // Settings, set per object from content/account.json.
    int maxUserAmount = 100;  // rows kept after sorting; below 1 keeps all
    std::string baseAddress;  // e.g. "http://127.0.0.1:8642/lb/"; empty = no board
    std::string leaderboardPrivateCode;
    std::string leaderboardPublicCode;

    // Fetches the board: true when the request succeeded.
    void CheckConnectedToDreamloServices(std::function<void(bool)> callback);
    // The stored "TARNWICK_SAVED_USERNAME" is not empty.
    bool IsSetUsername() const;
    // Fetches the board: true when a row's name equals `username` exactly (case and spaces
    // count), and when the fetch failed; false when the board answered without that name,
    // an empty board included.
    void CheckUsernameExists(std::string username, std::function<void(bool)> callback);
    // Posts the stored name with the stored level; fire and forget.
    void SetPlayerLeaderboardData();
    // Fetches the board: its rows, highest level first, at most `maxUserAmount` of them; an
    // empty list when the fetch failed.
    void GetPlayerLeaderboardData(std::function<void(std::vector<LeaderboardData>)> callback);

    // The rows of a reply: blank lines dropped, and rows without a decimal integer level
    // skipped. Sorted highest level first and cut to `maxUserAmount` rows (kept all below 1).
    static std::vector<LeaderboardData> ParseRows(std::string_view text, int maxUserAmount);

private:
    // One fetch of the board: `succeeded` and the reply text (empty on failure).
    using FetchCallback = std::function<void(bool succeeded, const std::string& text)>;

    engine::FrameTask CRConnectDreamloServices(std::function<void(bool)> callback);
    engine::FrameTask CRGetPlayerLeaderboardData(FetchCallback callback);
    engine::FrameTask CRFetch(FetchCallback callback);

    std::string GetLeaderboardDataUrl() const { return baseAddress + leaderboardPublicCode; }
    std::string SetLeaderboardDataUrl() const { return baseAddress + leaderboardPrivateCode; }
    bool HasBoard() const { return !baseAddress.empty(); }
};

}  // namespace Tarnwick
