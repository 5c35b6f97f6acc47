#pragma once

#include "game/services/DayType.h"

namespace Tarnwick {

// One day of the daily reward cycle: its label and the coins it pays.
struct DailyRewardConfiguration {
    Tarnwick::DayType dayType = Tarnwick::DayType::DAY_1;
    int coinAmount = 0;

    Tarnwick::DayType DayType() const { return dayType; }
    int CoinAmount() const { return coinAmount; }
};

}  // namespace Tarnwick
