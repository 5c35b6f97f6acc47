#include "game/services/LeaderboardManager.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/EscapeURL.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/BoardName.h"
#include "game/services/LeaderboardDataComparer.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/StoredNumbers.h"

namespace Tarnwick {

namespace {

// Calls `visit(row)` for each non-empty line of the reply.
template <class Visit>
void ForEachRow(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (end > 0) {
            visit(text.substr(0, end));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// Field `index` of a row split at "|" (empty fields kept); false when the row is shorter.
bool Field(std::string_view row, int index, std::string_view& field) {
    for (int i = 0; i < index; ++i) {
        const std::size_t bar = row.find('|');
        if (bar == std::string_view::npos) {
            return false;
        }
        row.remove_prefix(bar + 1);
    }
    field = row.substr(0, row.find('|'));
    return true;
}

bool ParseDecimal(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Compares the name of each row with `username`, exactly, up to the first equal one; each
// comparison is the one debug line the name check writes, without the control characters a
// name from the server may carry to the terminal.
bool IsNameOnBoard(std::string_view text, const std::string& username) {
    bool found = false;
    ForEachRow(text, [&](std::string_view row) {
        if (found) {
            return;
        }
        std::string_view name;
        Field(row, 0, name);
        engine::LogDebug(BoardName::Printable(name) + " " + BoardName::Printable(username));
        found = name == username;
    });
    return found;
}

template <class Callback, class... Args>
void Call(const Callback& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

}  // namespace

void LeaderboardManager::CheckConnectedToDreamloServices(std::function<void(bool)> callback) {
    StartTask(CRConnectDreamloServices(std::move(callback)));
}

bool LeaderboardManager::IsSetUsername() const {
    return !engine::KeyValueStore::Current()
                .GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME)
                .empty();
}

void LeaderboardManager::CheckUsernameExists(std::string username,
                                             std::function<void(bool)> callback) {
    StartTask(
        CRGetPlayerLeaderboardData([username = std::move(username), callback = std::move(callback)](
                                       bool succeeded, const std::string& text) {
            // A board that could not be fetched might hold the name: count it as taken.
            Call(callback, !succeeded || IsNameOnBoard(text, username));
        }));
}

void LeaderboardManager::SetPlayerLeaderboardData() {
    if (!HasBoard()) {
        return;
    }
    const engine::KeyValueStore& store = engine::KeyValueStore::Current();
    const std::string name = store.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME);
    const int level = StoredNumbers::SavedLevel(0);
    // The reply is not needed; the HTTP client keeps the request going without us, and a quit
    // right after a completed level waits a moment for it, so the board gets the new level.
    engine::HttpGet(SetLeaderboardDataUrl() + "/add-pipe/" + engine::EscapeURL(name) + "/" +
                    std::to_string(level))
        ->FinishBeforeQuit();
}

void LeaderboardManager::GetPlayerLeaderboardData(
    std::function<void(std::vector<LeaderboardData>)> callback) {
    StartTask(CRGetPlayerLeaderboardData(
        [this, callback = std::move(callback)](bool, const std::string& text) {
            Call(callback, ParseRows(text, maxUserAmount));
        }));
}

std::vector<LeaderboardData> LeaderboardManager::ParseRows(std::string_view text,
                                                           int maxUserAmount) {
    std::vector<LeaderboardData> rows;
    ForEachRow(text, [&](std::string_view row) {
        std::string_view name;
        std::string_view levelText;
        int level = 0;
        Field(row, 0, name);
        if (!Field(row, 1, levelText) || !ParseDecimal(levelText, level)) {
            return;
        }
        LeaderboardData& data = rows.emplace_back();
        data.SetUsername(std::string(name));
        data.SetLevel(level);
    });
    std::stable_sort(rows.begin(), rows.end(), LeaderboardDataComparer());
    if (maxUserAmount >= 1 && rows.size() > static_cast<std::size_t>(maxUserAmount)) {
        rows.resize(static_cast<std::size_t>(maxUserAmount));
    }
    return rows;
}

engine::FrameTask LeaderboardManager::CRConnectDreamloServices(std::function<void(bool)> callback) {
    return CRFetch([callback = std::move(callback)](bool succeeded, const std::string&) {
        Call(callback, succeeded);
    });
}

engine::FrameTask LeaderboardManager::CRGetPlayerLeaderboardData(FetchCallback callback) {
    return CRFetch(std::move(callback));
}

engine::FrameTask LeaderboardManager::CRFetch(FetchCallback callback) {
    const std::shared_ptr<engine::HttpRequest> request =
        HasBoard() ? engine::HttpGet(GetLeaderboardDataUrl() + "/pipe")
                   : engine::HttpRequest::Failed("no leaderboard is configured");
    float timeCount = 0.0f;
    while (!request->IsDone() && timeCount < kRequestWaitSeconds) {
        co_await engine::NextFrame();
        timeCount += engine::Time::DeltaTime();
    }
    if (!request->IsDone()) {
        request->Abandon();
    }
    const bool succeeded = request->Result() == engine::HttpResult::Success;
    callback(succeeded, succeeded ? request->Text() : std::string());
}

}  // namespace Tarnwick
