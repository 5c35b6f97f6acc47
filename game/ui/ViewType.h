#pragma once

namespace Tarnwick {

// The game's screens, numbered as ViewManager::OnShowView takes them. UPGRADE_VIEW has no
// screen: showing it only closes the current one.
enum class ViewType : int {
    HOME_VIEW,
    LEADERBOARD_VIEW,
    DAILY_REWARD_VIEW,
    LOADING_VIEW,
    INGAME_VIEW,
    REVIVE_VIEW,
    ENDGAME_VIEW,
    CHARACTER_VIEW,
    UPGRADE_VIEW,
};

}  // namespace Tarnwick
