#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/game/services/ChildProcess.h"

namespace Tarnwick {

// The local leaderboard server (tools/leaderboard-server) in a child process on 127.0.0.1,
// on a free port, with its board in `database`.
class LeaderboardServer {
public:
    LeaderboardServer(const std::filesystem::path& database, const std::string& privateCode,
                      const std::string& publicCode);

    bool Running() const { return port_ != 0; }
    // "http://127.0.0.1:PORT"
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace Tarnwick
