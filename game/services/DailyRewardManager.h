#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "game/services/DailyRewardConfiguration.h"

namespace Tarnwick {

// The daily reward calendar: a cycle of coin rewards, one per day, of which one may be claimed
// every 24 hours counted from the previous claim, on the local wall clock
// (engine::WallClock). A missed day does not reset the cycle; the next claim takes the next
// day. Once the last day has been claimed and its 24 hours have passed, the first question for
// the time left restarts the cycle at the first day and raises CycleRestarted.
//
// A stored claim time that does not read back as a valid date and time counts as a claim long
// past (a reward can be claimed now); it is reported once in the log.
class DailyRewardManager : public engine::Component {
public:
    static constexpr int kSecondsBetweenRewards = 86400;

    // The cycle, in order; at least one day. Set per object.
    std::vector<DailyRewardConfiguration> dailyRewardConfigurations;

    // Raised when a finished cycle starts again at the first day: the daily reward screen
    // subscribes to clear its claimed marks.
    static inline engine::Event<> CycleRestarted;

    const std::vector<DailyRewardConfiguration>& DailyRewardConfigurations() const {
        return dailyRewardConfigurations;
    }

    // Seconds until the next claim is allowed, 0 to 86400; 0 = a claim is allowed now. May
    // restart a finished cycle (see above).
    int TimeRemainsTillNextReward();
    // The coins of the day to be claimed next (the first day's while a finished cycle waits).
    int GetCoinAmountOfCurrentDailyReward() const;
    // Records a claim now: the claim time, one more day claimed, and the end of the cycle when
    // that was the last day. The caller pays the coins.
    void HandleClaimedCurrentDailyReward();

    // "2024:3:7:9:5:12" for 7 March 2024 09:05:12, and back; nothing when the text is not six
    // decimal integers joined by ":" forming a valid date and time.
    static std::string FormatClaimTime(const engine::LocalDateTime& time);
    static std::optional<engine::LocalDateTime> ParseClaimTime(const std::string& text);

protected:
    void Start() override;

private:
    // The stored claim time, or nothing when it cannot be read (logged once per stored text).
    std::optional<engine::LocalDateTime> LatestClaimTime();
    void RestartCycle();

    std::optional<std::string> reportedUnreadableTime_;  // the unreadable stored text logged
};

}  // namespace Tarnwick
