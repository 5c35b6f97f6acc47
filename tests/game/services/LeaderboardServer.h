#pragma once

#include <memory>
#include <string>

#include "harness/LocalLeaderboardServer.h"

namespace Tarnwick {

class ScratchFolder;

// The local leaderboard server with the game's access codes, room for 1000 entries and its
// board in a scratch folder of its own, removed with the server.
class LeaderboardServer {
public:
    LeaderboardServer();
    ~LeaderboardServer();

    bool Running() const { return server_ != nullptr; }
    // "http://127.0.0.1:PORT"
    std::string Address() const { return server_->Origin(); }

private:
    // Declared first, so the folder goes only once the server has stopped.
    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<LocalLeaderboardServer> server_;
};

}  // namespace Tarnwick
