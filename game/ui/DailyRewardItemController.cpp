#include "game/ui/DailyRewardItemController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Tarnwick {

void DailyRewardItemController::OnSetup(DayType dayType, int rewardedCoins) {
    rewardDayTxt->SetText("DAY " + std::to_string(static_cast<int>(dayType) + 1));
    rewardedCoinTxt->SetText(std::to_string(rewardedCoins));
}

// The cell knows its day only by its label, whose last character is the day's digit.
void DailyRewardItemController::HandleClaimedPanel() {
    const std::string& label = rewardDayTxt->GetText();
    const int day = label.back() - '0';
    const int claimedDays = engine::KeyValueStore::Current().GetInt(
        PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
    claimedPanel->SetActive(day - 1 < claimedDays);
    nextFrame->SetActive(day - 1 == claimedDays);
}

}  // namespace Tarnwick
