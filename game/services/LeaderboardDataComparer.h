#pragma once

#include "game/services/LeaderboardData.h"

namespace Tarnwick {

// Orders leaderboard rows highest level first: Compare is 1 when x's level is lower, -1 when
// it is higher, 0 when equal.
class LeaderboardDataComparer {
public:
    static int Compare(const LeaderboardData& dataX, const LeaderboardData& dataY) {
        if (dataX.Level() < dataY.Level()) {
            return 1;
        }
        return dataX.Level() > dataY.Level() ? -1 : 0;
    }
    // As a "less than" for the standard sorts.
    bool operator()(const LeaderboardData& dataX, const LeaderboardData& dataY) const {
        return Compare(dataX, dataY) < 0;
    }
};

}  // namespace Tarnwick
