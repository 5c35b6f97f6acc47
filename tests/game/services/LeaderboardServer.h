#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/game/services/ChildProcess.h"

namespace Tarnwick {

class ScratchFolder;

// The local leaderboard server (tools/leaderboard-server) in a child process on 127.0.0.1,
// on a free port, with its board in a scratch folder of its own, removed with the server.
class LeaderboardServer {
public:
    LeaderboardServer(const std::string& privateCode, const std::string& publicCode);
    ~LeaderboardServer();

    bool Running() const { return port_ != 0; }
    // "http://127.0.0.1:PORT"
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // Declared first, so the folder goes only once the server has stopped.
    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace Tarnwick
