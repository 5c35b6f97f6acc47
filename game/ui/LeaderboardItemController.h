#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace Tarnwick {

class LeaderboardData;

// One row of the leaderboard list: a player's rank and name, and their level.
class LeaderboardItemController : public engine::Component {
public:
    // Set by the row's template.
    engine::Text* usernameText = nullptr;
    engine::Text* levelText = nullptr;

    // Fills the row for rank `indexRank` (from 1): "#3. Ann" and "Level: 12". The five best
    // ranks colour both texts in their own colours (red, yellow, blue, green, magenta); other
    // ranks leave the colours as they are.
    void OnSetup(int indexRank, const LeaderboardData& data);
};

}  // namespace Tarnwick
