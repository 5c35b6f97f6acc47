/*
 * Reads the ad configuration from two content files, checks it, and builds the ad components from
 * it. Load fills one settings value, first with the ad units and placements from account.json,
 * then with the rules, delays and simulation figures from ads.json. A value that breaks a rule
 * here is reported through ContentFile::Fail with its path in the file. AddTo then hangs the two
 * network adapters and the manager under a root object and links them to each other.
 */
#include "game/ads/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdmobController.h"
#include "game/ads/UnityAdController.h"
#include "game/scenes/ContentFile.h"

namespace Tarnwick {

namespace {

using Json = ContentFile::Json;

// An empty text passes, so callers check the length as well. The cast matters because isdigit is
// undefined for negative char values.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; });
}

// AdMob's own form: the publisher's account number and the unit's number.
bool IsAdMobUnitId(const std::string& id) {
    // The 38 characters are the 11 of the prefix, 16 digits, a slash at index 27 and 10 digits
    // from index 28. The size test comes first so that the indexing and substr calls after it stay
    // in range.
    constexpr std::string_view kPrefix = "ca-app-pub-";
    return id.size() == 38 && id.compare(0, kPrefix.size(), kPrefix) == 0 && id[27] == '/' &&
           AllDigits(std::string_view(id).substr(11, 16)) &&
           AllDigits(std::string_view(id).substr(28));
}

// Reads a string field and maps it to an enum value through a table, by exact, case-sensitive
// match. An unknown name fails with the accepted ones listed, for example: expected one of "UNITY"
// "ADMOB". No value is left to return after Fail, so this relies on Fail not coming back.
template <class Enum, std::size_t N>
Enum Named(const ContentFile& file, const Json& parent, std::string_view field,
           const std::string& where, const std::pair<const char*, Enum> (&names)[N]) {
    const std::string name = file.String(parent, field, where);
    for (const auto& [text, value] : names) {
        if (name == text) {
            return value;
        }
    }
    std::string expected = "expected one of";
    for (const auto& entry : names) {
        expected += std::string(" \"") + entry.first + "\"";
    }
    file.Fail(where, expected);
}

// The spellings accepted in ads.json. A new enum value stays unknown to the loader until it gets a
// row in its table.
constexpr std::pair<const char*, engine::BannerPosition> kPositions[] = {
    {"Top", engine::BannerPosition::Top},
    {"Bottom", engine::BannerPosition::Bottom},
    {"TopLeft", engine::BannerPosition::TopLeft},
    {"TopRight", engine::BannerPosition::TopRight},
    {"BottomLeft", engine::BannerPosition::BottomLeft},
    {"BottomRight", engine::BannerPosition::BottomRight},
    {"Center", engine::BannerPosition::Center},
};
constexpr std::pair<const char*, BannerAdType> kBannerTypes[] = {
    {"NONE", BannerAdType::NONE}, {"ADMOB", BannerAdType::ADMOB}, {"UNITY", BannerAdType::UNITY}};
constexpr std::pair<const char*, InterstitialAdType> kInterstitialTypes[] = {
    {"UNITY", InterstitialAdType::UNITY}, {"ADMOB", InterstitialAdType::ADMOB}};
constexpr std::pair<const char*, RewardedAdType> kRewardedTypes[] = {
    {"UNITY", RewardedAdType::UNITY}, {"ADMOB", RewardedAdType::ADMOB}};
constexpr std::pair<const char*, IngameState> kStates[] = {
    {"Ingame_Playing", IngameState::Ingame_Playing},
    {"Ingame_Revive", IngameState::Ingame_Revive},
    {"Ingame_GameOver", IngameState::Ingame_GameOver},
    {"Ingame_CompleteLevel", IngameState::Ingame_CompleteLevel},
};

// Strict on type: a missing field, 1 or "true" in quotes is refused rather than converted. The
// dereference at the end needs Fail not to return.
bool Flag(const ContentFile& file, const Json& parent, std::string_view field,
          const std::string& where) {
    const auto found = parent.find(field);
    if (found == parent.end() || !found->is_boolean()) {
        file.Fail(where, "expected true or false");
    }
    return found->get<bool>();
}

void LoadAccount(AdSettings& settings) {
    const ContentFile file("account.json");
    const Json& admob = file.Object(file.Root(), "admob", "admob");
    // Each field name is paired with the member it fills, so one loop reads and checks all three
    // and builds the path for its message, such as admob.bannerId.
    std::pair<const char*, std::string*> units[] = {
        {"bannerId", &settings.admobBannerId},
        {"interstitialId", &settings.admobInterstitialId},
        {"rewardedId", &settings.admobRewardedId}};
    for (auto& [field, target] : units) {
        const std::string where = std::string("admob.") + field;
        *target = file.String(admob, field, where);
        if (!IsAdMobUnitId(*target)) {
            file.Fail(where, "expected an AdMob ad unit (ca-app-pub-<16 digits>/<10 digits>)");
        }
    }
    const Json& unity = file.Object(file.Root(), "unityAds", "unityAds");
    settings.unityGameId = file.String(unity, "gameId", "unityAds.gameId");
    // The length test also refuses an empty id, which AllDigits alone would accept.
    if (settings.unityGameId.size() != 7 || !AllDigits(settings.unityGameId)) {
        file.Fail("unityAds.gameId", "expected seven decimal digits");
    }
    std::pair<const char*, std::string*> placements[] = {
        {"bannerPlacement", &settings.unityBannerPlacement},
        {"interstitialPlacement", &settings.unityInterstitialPlacement},
        {"rewardedPlacement", &settings.unityRewardedPlacement}};
    for (auto& [field, target] : placements) {
        const std::string where = std::string("unityAds.") + field;
        *target = file.String(unity, field, where);
        if (target->empty()) {
            file.Fail(where, "expected a placement name");
        }
    }
    // Only these two are compared; the banner placement may repeat either name.
    if (settings.unityInterstitialPlacement == settings.unityRewardedPlacement) {
        file.Fail("unityAds.rewardedPlacement", "must differ from the interstitial placement");
    }
    settings.unityTestMode = Flag(file, unity, "testMode", "unityAds.testMode");
}

// The where text serves only for messages, giving paths such as admob.simulation.fillRate; the
// object itself is looked up as the simulation field of parent.
engine::SimulatedAdNetwork LoadNetwork(const ContentFile& file, const Json& parent,
                                       const std::string& where, std::string name) {
    const Json& network = file.Object(parent, "simulation", where);
    engine::SimulatedAdNetwork simulated;
    simulated.name = std::move(name);
    auto number = [&](const char* field) {
        const std::string path = where + "." + field;
        return file.Number(network, field, path, path);
    };
    simulated.fillRate = number("fillRate");
    simulated.failureRate = number("failureRate");
    simulated.loadSeconds = number("loadSeconds");
    simulated.videoSeconds = static_cast<float>(number("videoSeconds"));
    return simulated;
}

void LoadRules(AdSettings& settings) {
    const ContentFile file("ads.json");
    const Json& root = file.Root();
    const Json& banner = file.Object(root, "banner", "banner");
    settings.bannerAdType = Named(file, banner, "network", "banner.network", kBannerTypes);
    settings.bannerDelay =
        static_cast<float>(file.Number(banner, "delay", "banner.delay", "banner.delay"));

    const Json& rules = file.Array(root, "interstitials", "interstitials", "interstitials");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // Carries the rule's index, as in interstitials[2].every, while the last argument of the
        // number and array reads is the same for every rule.
        const std::string where = "interstitials[" + std::to_string(i) + "]";
        const IngameState state = Named(file, rules[i], "state", where + ".state", kStates);
        const int amount = file.Int(rules[i], "every", where + ".every", "interstitials[].every");
        const auto delay = static_cast<float>(
            file.Number(rules[i], "delay", where + ".delay", "interstitials[].delay"));
        std::vector<InterstitialAdType> networks;
        const Json& list =
            file.Array(rules[i], "networks", where + ".networks", "interstitials[].networks");
        for (std::size_t n = 0; n < list.size(); ++n) {
            const std::string at = where + ".networks[" + std::to_string(n) + "]";
            // Named looks up a field in an object, so a bare list entry is wrapped in a one-field
            // object to reuse it. The path in at still points to the real place, such as
            // interstitials[0].networks[1].
            Json holder = {{"network", list[n]}};
            networks.push_back(Named(file, holder, "network", at, kInterstitialTypes));
        }
        // File order is kept for rules and networks alike, and AdManager tries the networks in
        // that order.
        settings.interstitialRules.emplace_back(state, amount, delay, std::move(networks));
    }

    const Json& rewarded = file.Object(root, "rewarded", "rewarded");
    const Json& list = file.Array(rewarded, "networks", "rewarded.networks", "rewarded.networks");
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string at = "rewarded.networks[" + std::to_string(n) + "]";
        Json holder = {{"network", list[n]}};
        settings.rewardedNetworks.push_back(Named(file, holder, "network", at, kRewardedTypes));
    }
    settings.rewardedShowDelay = static_cast<float>(
        file.Number(rewarded, "showDelay", "rewarded.showDelay", "rewarded.showDelay"));
    settings.rewardedCoinsDelay = static_cast<float>(
        file.Number(rewarded, "coinsDelay", "rewarded.coinsDelay", "rewarded.coinsDelay"));

    const Json& admob = file.Object(root, "admob", "admob");
    settings.admobBannerPosition =
        Named(file, admob, "bannerPosition", "admob.bannerPosition", kPositions);
    settings.admobNetwork = LoadNetwork(file, admob, "admob.simulation", "AdMob");
    const Json& unity = file.Object(root, "unityAds", "unityAds");
    settings.unityBannerPosition =
        Named(file, unity, "bannerPosition", "unityAds.bannerPosition", kPositions);
    settings.unityNetwork = LoadNetwork(file, unity, "unityAds.simulation", "Unity Ads");

    settings.simulated = Flag(file, root, "simulated", "simulated");
    // This must come after both LoadNetwork calls, which replace the whole struct and would bring
    // the file's fill rates back. The simulation figures are still read and checked when the flag
    // is false.
    if (!settings.simulated) {
        settings.admobNetwork.fillRate = 0.0;
        settings.unityNetwork.fillRate = 0.0;
    }
}

template <class T>
T& AddService(engine::GameObject& root, const char* name) {
    return engine::CreateGameObject(name, &root.transform()).AddComponent<T>();
}

}  // namespace

AdSettings AdSettings::Load() {
    AdSettings settings;
    LoadAccount(settings);
    LoadRules(settings);
    return settings;
}

// The adapters come first because the manager stores their addresses. The manager's fields must be
// set before its Start runs, since that builds the countdowns from the rules and shows the banner.
AdManager& AdSettings::AddTo(engine::GameObject& root) const {
    auto& admob = AddService<AdmobController>(root, "AdmobController");
    admob.androidBannerID = admobBannerId;
    admob.bannerPosition = admobBannerPosition;
    admob.androidInterstitialAdID = admobInterstitialId;
    admob.androidRewardedAdID = admobRewardedId;
    admob.simulatedNetwork = admobNetwork;

    auto& unity = AddService<UnityAdController>(root, "UnityAdController");
    unity.unityAdGameID = unityGameId;
    unity.bannerAdID = unityBannerPlacement;
    unity.bannerPosition = unityBannerPosition;
    unity.interstitialAdID = unityInterstitialPlacement;
    unity.rewardedVideoAdID = unityRewardedPlacement;
    unity.enableTestMode = unityTestMode;
    unity.simulatedNetwork = unityNetwork;

    auto& ads = AddService<AdManager>(root, "AdManager");
    ads.bannerAdType = bannerAdType;
    ads.delayTimeWhenShowingBannerAd = bannerDelay;
    ads.listInterstitialAdConfiguration = interstitialRules;
    ads.delayTimeWhenShowingRewardedAd = rewardedShowDelay;
    ads.delayTimeWhenRewardingCoins = rewardedCoinsDelay;
    ads.listRewardedAdType = rewardedNetworks;
    ads.admobController = &admob;
    ads.unityAdController = &unity;
    // The links run both ways: the manager asks the adapters for ads, and they need it to report a
    // closed video.
    admob.adManager = &ads;
    unity.adManager = &ads;
    return ads;
}

}  // namespace Tarnwick
