#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Tarnwick {

// The local leaderboard server (tools/leaderboard-server) run as a child process for the length
// of a screenshot tour: python3 started directly with an argument list (no shell), on a free
// port of 127.0.0.1 that the server picks and reports, with its board in a file of the caller's
// choice. The access codes come from the game's account file (read through the asset reader and
// handed to the server as a copy beside the board), not the command line, so they never show in
// the process list. Stopped when the object goes.
//
//     auto server = LocalLeaderboardServer::Start(dataFolder / "board.sqlite");
//     if (server) settings.leaderboardBaseAddress = server->BaseAddress();
class LocalLeaderboardServer {
public:
    // Seconds the server has to report its port before the start counts as failed.
    static constexpr int kStartSeconds = 10;

    // Starts the server with its board in `database`, holding at most `capacity` entries (the
    // server's own default when not given); nullptr (with one logged line) when python3 or the
    // script cannot be started or the server does not report in time.
    static std::unique_ptr<LocalLeaderboardServer> Start(const std::filesystem::path& database,
                                                         std::optional<int> capacity = {});
    ~LocalLeaderboardServer();
    LocalLeaderboardServer(const LocalLeaderboardServer&) = delete;
    LocalLeaderboardServer& operator=(const LocalLeaderboardServer&) = delete;

    // "http://127.0.0.1:<port>", where the server also answers its control paths.
    const std::string& Origin() const { return origin_; }
    // "http://127.0.0.1:<port>/lb/", the base address the game's leaderboard client takes.
    std::string BaseAddress() const { return origin_ + "/lb/"; }

    // The server's script in the source tree.
    static std::filesystem::path Script();

private:
    static constexpr const char* kAccountFile = "content/account.json";
    // Copies the game's account file into `folder` for the server; its path, or empty (with a
    // logged line) when it cannot be read or written.
    static std::filesystem::path WriteAccount(const std::filesystem::path& folder);

    LocalLeaderboardServer(pid_t pid, int output) : pid_(pid), output_(output) {}
    // Reads the server's "listening on http://127.0.0.1:<port>" line; false on a timeout or
    // an early exit.
    bool AwaitPort();

    pid_t pid_;
    int output_;  // the read end of the server's standard output
    std::string origin_;
};

}  // namespace Tarnwick
