// The ads' content: the committed files load, and a fault stops the game with a message naming
// the file and the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/ads/AdSettings.h"
#include "game/scenes/ContentError.h"
#include "tests/game/services/ScratchContent.h"

namespace Tarnwick {
namespace {

using Json = nlohmann::json;

// The ids are checked by length only, so another id of the same length still passes. The
// placement, fill rate and load time are compared by value: changing them in the content means
// changing them here.
TEST(AdSettingsTest, TheCommittedContentLoads) {
    const AdSettings settings = AdSettings::Load();
    EXPECT_EQ(settings.admobRewardedId.size(), 38u);
    EXPECT_EQ(settings.unityGameId.size(), 7u);
    EXPECT_EQ(settings.unityRewardedPlacement, "Android_Rewarded");
    EXPECT_FALSE(settings.interstitialRules.empty());
    EXPECT_FALSE(settings.rewardedNetworks.empty());
    EXPECT_DOUBLE_EQ(settings.admobNetwork.fillRate, 0.9);
    EXPECT_DOUBLE_EQ(settings.unityNetwork.loadSeconds, 1.0);
}

// One field of one content file, the bad value put there, and the text the error must begin with.
struct FaultCase {
    const char* file;
    const char* pointer;  // the JSON pointer of the field broken
    Json value;
    const char* message;
};

TEST(AdSettingsTest, AFaultNamesTheFileAndTheField) {
    // Pointers use slashes and plain indices, while messages use dots and brackets:
    // /interstitials/0/every is reported as interstitials[0].every.
    const FaultCase cases[] = {
        {"account.json", "/admob/rewardedId", "ca-app-pub-123/456",
         "content/account.json: admob.rewardedId"},
        {"account.json", "/unityAds/gameId", "12345678", "content/account.json: unityAds.gameId"},
        {"account.json", "/unityAds/rewardedPlacement", "Android_Interstitial",
         "content/account.json: unityAds.rewardedPlacement"},
        {"ads.json", "/banner/network", "FACEBOOK", "content/ads.json: banner.network"},
        {"ads.json", "/interstitials/0/every", -1, "content/ads.json: interstitials[0].every"},
        {"ads.json", "/interstitials/1/networks/0", "IRONSOURCE",
         "content/ads.json: interstitials[1].networks[0]"},
        {"ads.json", "/admob/simulation/fillRate", 1.5,
         "content/ads.json: admob.simulation.fillRate"},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault.message);
        // Made anew for each case, so one fault never carries over into the next.
        ScratchContent content;
        Json json = Json::parse(std::ifstream(content.File(fault.file)));
        // Indexing by pointer creates a missing key instead of failing, so a pointer must follow
        // the content's real layout or the fault lands in an unrelated field.
        json[Json::json_pointer(fault.pointer)] = fault.value;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(content.File(fault.file), std::ios::trunc) << json.dump();
        try {
            AdSettings::Load();
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            // rfind from position 0 matches only at the start; whatever follows the field name is
            // free.
            EXPECT_EQ(std::string(error.what()).rfind(fault.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace Tarnwick
