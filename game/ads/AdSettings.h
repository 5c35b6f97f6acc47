#pragma once

#include <string>
#include <vector>

#include "engine/platform/BannerPosition.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "game/ads/BannerAdType.h"
#include "game/ads/InterstitialAdConfiguration.h"
#include "game/ads/RewardedAdType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Tarnwick {

class AdManager;

// Everything the ads are set up with that lives outside the code: the networks' account
// identifiers (content/account.json, sections "admob" and "unityAds") and the ad rules with
// the desktop networks' behaviour (content/ads.json).
struct AdSettings {
    // AdMob ad units, "ca-app-pub-" + 16 digits + "/" + 10 digits.
    std::string admobBannerId;
    std::string admobInterstitialId;
    std::string admobRewardedId;
    std::string unityGameId;  // seven decimal digits
    std::string unityBannerPlacement = "Android_Banner";
    std::string unityInterstitialPlacement = "Android_Interstitial";
    std::string unityRewardedPlacement = "Android_Rewarded";
    bool unityTestMode = false;

    BannerAdType bannerAdType = BannerAdType::NONE;
    float bannerDelay = 0.5f;
    std::vector<InterstitialAdConfiguration> interstitialRules;
    std::vector<RewardedAdType> rewardedNetworks;
    float rewardedShowDelay = 0.25f;
    float rewardedCoinsDelay = 0.5f;
    engine::BannerPosition admobBannerPosition = engine::BannerPosition::Bottom;
    engine::BannerPosition unityBannerPosition = engine::BannerPosition::Bottom;

    // The desktop networks. With `simulated` off they never fill, as on a device offline.
    bool simulated = true;
    engine::SimulatedAdNetwork admobNetwork;
    engine::SimulatedAdNetwork unityNetwork;

    // Reads and checks both files of content/ through the asset reader in force; throws
    // ContentError naming the file and field at the first fault.
    static AdSettings Load();

    // Adds AdManager with its two adapters under `root` (the services' object), wired to each
    // other and set up from these settings.
    AdManager& AddTo(engine::GameObject& root) const;
};

}  // namespace Tarnwick
