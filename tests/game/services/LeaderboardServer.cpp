#include "tests/game/services/LeaderboardServer.h"

#include <cstdlib>

#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {

LeaderboardServer::LeaderboardServer(const std::string& privateCode, const std::string& publicCode)
    : folder_(std::make_unique<ScratchFolder>()) {
    const std::filesystem::path database = folder_->Path() / "board.sqlite";
    const std::string script =
        std::string(TARNWICK_SOURCE_DIR) + "/tools/leaderboard-server/leaderboard_server.py";
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "python3", script, "--port", "0", "--db", database.string(), "--capacity", "1000",
        "--private-code", privateCode, "--public-code", publicCode});
    // The first line says where it listens: "listening on http://127.0.0.1:PORT".
    const std::string prefix = "listening on http://127.0.0.1:";
    const std::optional<std::string> line = process_->ReadLine(10000);
    if (line && line->rfind(prefix, 0) == 0) {
        port_ = std::atoi(line->c_str() + prefix.size());
    }
}

LeaderboardServer::~LeaderboardServer() = default;

}  // namespace Tarnwick
