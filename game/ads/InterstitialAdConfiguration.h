/*
 * Holds one rule for showing interstitials as plain values, given to the constructor or left at
 * their defaults; it keeps no count of state entries and starts no ad, which is left to its
 * reader.
 */
#pragma once

#include <utility>
#include <vector>

#include "game/ads/InterstitialAdType.h"
#include "game/level/IngameState.h"

namespace Tarnwick {

// One interstitial rule: every `IngameStateAmountWhenShowingAd`-th entry into
// `IngameStateWhenShowingAd`, an interstitial is due `DelayTimeWhenShowingAd` seconds later
// from the first ready network of `ListInterstitialAdType`.
class InterstitialAdConfiguration {
public:
    InterstitialAdConfiguration() = default;
    InterstitialAdConfiguration(IngameState state, int amount, float delay,
                                std::vector<InterstitialAdType> networks)
        : ingameStateWhenShowingAd(state),
          ingameStateAmountWhenShowingAd(amount),
          delayTimeWhenShowingAd(delay),
          listInterstitialAdType(std::move(networks)) {}

    IngameState IngameStateWhenShowingAd() const { return ingameStateWhenShowingAd; }
    int IngameStateAmountWhenShowingAd() const { return ingameStateAmountWhenShowingAd; }
    float DelayTimeWhenShowingAd() const { return delayTimeWhenShowingAd; }
    // Refers to the list inside this object, so the result must not outlive the rule.
    const std::vector<InterstitialAdType>& ListInterstitialAdType() const {
        return listInterstitialAdType;
    }

private:
    // A default rule falls due on the third, sixth and ninth entry and so on, but its network list
    // is empty and names none to show the ad.
    IngameState ingameStateWhenShowingAd = IngameState::Ingame_CompleteLevel;
    int ingameStateAmountWhenShowingAd = 3;
    float delayTimeWhenShowingAd = 2.0f;
    std::vector<InterstitialAdType> listInterstitialAdType;
};

}  // namespace Tarnwick
