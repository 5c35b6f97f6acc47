#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/ads/AdSettings.h"
#include "game/services/CharacterConfiguration.h"
#include "game/services/DailyRewardConfiguration.h"

namespace Tarnwick {

// Everything the services are set up with that lives outside the code: the account values
// (content/account.json), the daily reward cycle (content/daily_rewards.json), the character
// roster (content/characters.json) with its body textures, the effect clips (assets/sounds/)
// and the ad settings (content/ads.json). Loaded once at start; every scene's copy of the
// services template shares it.
struct ServicesSettings {
    // Empty: no leaderboard configured. Else scheme, host and "/lb/", e.g. the local server's
    // "http://127.0.0.1:8642/lb/". See LeaderboardAddressFault for the forms accepted.
    std::string leaderboardBaseAddress;
    std::string leaderboardPrivateCode;  // 44 letters or digits; secret
    std::string leaderboardPublicCode;   // 24 lowercase hexadecimal digits; secret
    std::string appUrl;                  // the game's store page

    std::vector<DailyRewardConfiguration> dailyRewardConfigurations;
    std::vector<CharacterConfiguration> characterConfigurations;

    // The effect clips by file name without extension ("button", "rewarded", ...).
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> effectClips;

    AdSettings ads;

    // Reads and checks every file of content/ and the assets they name, through the asset
    // reader in force; throws ContentError naming the file and field at the first fault.
    // Secret values are never part of a message.
    static ServicesSettings Load();

    // What is wrong with `address` as a leaderboard base address, or an empty string when it
    // is fine. The private code travels in the request address, so plain http is accepted only
    // to this machine (127.0.0.1, localhost or [::1]); https to any host. The address ends in
    // "/" and names no user ("name@host"). Empty (no leaderboard) is fine.
    static std::string LeaderboardAddressFault(const std::string& address);
};

}  // namespace Tarnwick
