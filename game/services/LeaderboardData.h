#pragma once

#include <string>
#include <utility>

namespace Tarnwick {

// One row of the leaderboard: a player's name and level.
class LeaderboardData {
public:
    const std::string& Username() const { return username_; }
    int Level() const { return level_; }
    void SetUsername(std::string username) { username_ = std::move(username); }
    void SetLevel(int level) { level_ = level; }

private:
    std::string username_;
    int level_ = 0;
};

}  // namespace Tarnwick
