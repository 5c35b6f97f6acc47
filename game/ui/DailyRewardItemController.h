#pragma once

#include "engine/core/Component.h"
#include "game/services/DayType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tarnwick {

// One day cell of the daily reward calendar: the day's label, its coins, a claimed mark and a
// frame on the day paid next.
class DailyRewardItemController : public engine::Component {
public:
    // Set by the cell's template.
    engine::Text* rewardDayTxt = nullptr;
    engine::Text* rewardedCoinTxt = nullptr;
    engine::GameObject* claimedPanel = nullptr;
    engine::GameObject* nextFrame = nullptr;

    // Labels the cell "DAY n" for `dayType` (DAY_n) and shows `rewardedCoins`.
    void OnSetup(DayType dayType, int rewardedCoins);
    // Shows the claimed mark exactly when the cell's day is among the days of the current cycle
    // already claimed (the stored count of claimed days), and the frame on the day after them.
    void HandleClaimedPanel();
};

}  // namespace Tarnwick
