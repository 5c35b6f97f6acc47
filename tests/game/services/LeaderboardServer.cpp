/*
 * Starts the local leaderboard server on a board file inside a scratch folder of its own.
 */
#include "tests/game/services/LeaderboardServer.h"

#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {

LeaderboardServer::LeaderboardServer()
    : folder_(std::make_unique<ScratchFolder>()),
      server_(LocalLeaderboardServer::Start(folder_->Path() / "board.sqlite", 1000)) {}

// Defined here because the header only declares ScratchFolder, and deleting it through unique_ptr
// needs the complete type.
LeaderboardServer::~LeaderboardServer() = default;

}  // namespace Tarnwick
