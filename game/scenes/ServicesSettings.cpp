/*
 * Fills one ServicesSettings from the game's content files: the leaderboard account and store
 * address, the daily rewards, the pencil skins and the effect sounds, with the ad settings added
 * last. Load passes the same object through one loader after another, and each loader writes its
 * own fields. Values are checked as they are read, and a bad one is reported with its path in the
 * file, such as "characters[2].price". The loaders count on ContentFile::Fail not returning, since
 * the lines after it use the value as good.
 */
#include "game/scenes/ServicesSettings.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/AssetReader.h"
#include "engine/render/Texture.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/ContentFile.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Tarnwick {

namespace {

// Each name is both the stem of a file in assets/sounds and the key of its clip in `effectClips`.
// A name added here needs its .wav, or loading stops.
constexpr const char* kEffectNames[] = {
    "button",
    "collect_coin_item",
    "enable_magnet_mode",
    "enable_shield_mode",
    "shield_block",
    "add_pencil_body",
    "remove_pencil_body",
    "reached_finish_line",
    "player_died",
    "level_completed",
    "level_failed",
    "rewarded",
    "tick",
    "unlock",
};

// A text shorter than the prefix simply compares unequal, so no length check is needed.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The match is case-sensitive, so a scheme in capitals is refused. A match also guarantees the
// "://" that HostOf looks for.
bool IsWebAddress(const std::string& text) {
    return StartsWith(text, "https://") || StartsWith(text, "http://");
}

// The host of an http(s) `address`: what lies between "://" and the port or the path, without
// the brackets of an IPv6 literal; empty when there is none. `userInfo` tells whether the
// authority names a user ("name@host"), which would make the host another than it reads.
std::string HostOf(const std::string& address, bool& userInfo) {
    // The result of find is not tested: callers must have passed the address through IsWebAddress
    // first.
    const std::size_t start = address.find("://") + 3;
    // Without a delimiter `end` is npos, and substr then takes the rest of the text.
    const std::size_t end = address.find_first_of("/?#", start);
    const std::string authority = address.substr(start, end - start);
    userInfo = authority.find('@') != std::string::npos;
    // Brackets come before the port, since an IPv6 literal is full of colons. "[::1]:8080" has its
    // bracket at 4 and yields the 3 characters "::1"; a bracket never closed yields an empty host.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

// Taken by value because it is lowercased in place; host names ignore case. The whole host must
// match, so a longer name that merely begins with "localhost" does not count.
bool IsThisMachine(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// The cast matters: isalnum is undefined for a negative char, which bytes beyond ASCII can be.
bool IsLetterOrDigit(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) != 0;
}

bool IsLowerHex(char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) || (ch >= 'a' && ch <= 'f');
}

// True for an empty text, so callers check the length as well.
bool AllOf(const std::string& text, bool (*test)(char)) {
    return std::all_of(text.begin(), text.end(), test);
}

void LoadAccount(ServicesSettings& settings) {
    const ContentFile file("account.json");
    const auto& board = file.Object(file.Root(), "leaderboard", "leaderboard");
    settings.leaderboardBaseAddress = file.String(board, "baseAddress", "leaderboard.baseAddress");
    // An empty address passes and means no leaderboard, but both codes must still have their
    // proper form.
    const std::string fault =
        ServicesSettings::LeaderboardAddressFault(settings.leaderboardBaseAddress);
    if (!fault.empty()) {
        file.Fail("leaderboard.baseAddress", fault);
    }
    // The codes are checked for their form only, and never repeated in a message.
    settings.leaderboardPrivateCode = file.String(board, "privateCode", "leaderboard.privateCode");
    if (settings.leaderboardPrivateCode.size() != 44 ||
        !AllOf(settings.leaderboardPrivateCode, IsLetterOrDigit)) {
        file.Fail("leaderboard.privateCode", "expected 44 letters or digits");
    }
    settings.leaderboardPublicCode = file.String(board, "publicCode", "leaderboard.publicCode");
    if (settings.leaderboardPublicCode.size() != 24 ||
        !AllOf(settings.leaderboardPublicCode, IsLowerHex)) {
        file.Fail("leaderboard.publicCode", "expected 24 lowercase hexadecimal digits");
    }
    const auto& store = file.Object(file.Root(), "store", "store");
    settings.appUrl = file.String(store, "appUrl", "store.appUrl");
    // Looser than the leaderboard's rule: only the scheme is checked, and plain http is accepted
    // for any host.
    if (!IsWebAddress(settings.appUrl)) {
        file.Fail("store.appUrl", "expected an http(s) address");
    }
}

void LoadDailyRewards(ServicesSettings& settings) {
    const ContentFile file("daily_rewards.json");
    const auto& days = file.Array(file.Root(), "days", "days", "days");
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string where = "days[" + std::to_string(i) + "]";
        const int day = file.Int(days[i], "day", where + ".day", "days[].day");
        const int coins = file.Int(days[i], "coins", where + ".coins", "days[].coins");
        // The file counts days from 1 and DayType from 0, so day 1 is stored as 0. The entries
        // keep the file's order.
        settings.dailyRewardConfigurations.push_back({static_cast<DayType>(day - 1), coins});
    }
}

// The name is the key of the skin's unlock flag: it must be neither one of the game's own
// keys nor another skin's, which would unlock both at once.
void CheckCharacterName(const ContentFile& file, const std::string& where, const std::string& name,
                        const std::vector<CharacterConfiguration>& before) {
    if (name.empty()) {
        file.Fail(where + ".name", "expected a name");
    }
    // `name` is a std::string, so this compares the characters and not the pointers.
    if (std::any_of(std::begin(PlayerPrefsKeys::kAll), std::end(PlayerPrefsKeys::kAll),
                    [&](const char* key) { return name == key; })) {
        file.Fail(where + ".name", "\"" + name + "\" is a stored setting's key");
    }
    // `before` holds one entry for each skin already read, in file order, so `i` is also the index
    // in the file that the message names.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].characterName == name) {
            file.Fail(where + ".name", "\"" + name + "\" is also the name of characters[" +
                                           std::to_string(i) +
                                           "]: they would share one unlock flag");
        }
    }
}

void LoadCharacters(ServicesSettings& settings) {
    const ContentFile file("characters.json");
    const auto& characters = file.Array(file.Root(), "characters", "characters", "characters");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string where = "characters[" + std::to_string(i) + "]";
        CharacterConfiguration character;
        character.characterName = file.String(characters[i], "name", where + ".name");
        // Must run before the push_back below, or the skin would be found to clash with itself.
        CheckCharacterName(file, where, character.characterName, settings.characterConfigurations);
        character.characterPrice =
            file.Int(characters[i], "price", where + ".price", "characters[].price");
        // A new player owns the first skin and has it selected.
        if (i == 0 && character.characterPrice != 0) {
            file.Fail(where + ".price", "the first skin must be free (0), so a new player has one");
        }
        character.lockedColor = file.Color(characters[i], "lockedColor", where + ".lockedColor");
        character.unlockedColor =
            file.Color(characters[i], "unlockedColor", where + ".unlockedColor");
        const std::string texture =
            file.String(characters[i], "bodyTexture", where + ".bodyTexture");
        // Checked before the name is joined to "assets/" and opened, so that it cannot lead to a
        // file elsewhere.
        if (!engine::AssetReader::IsPlainName(texture)) {
            file.Fail(where + ".bodyTexture", "expected a path inside assets/");
        }
        // Painted by tools/skingen, not read by the game, but checked with the rest.
        const auto& pattern = file.Object(characters[i], "pattern", where + ".pattern");
        file.Int(pattern, "count", where + ".pattern.count", "characters[].pattern.count");
        character.pencilBodyTexture = engine::Texture::FromAsset("assets/" + texture);
        if (!character.pencilBodyTexture) {
            file.Fail(where + ".bodyTexture", "cannot read assets/" + texture);
        }
        // Texture coordinates beyond 0..1 then tile the picture instead of smearing its edge.
        character.pencilBodyTexture->SetRepeat(true);
        settings.characterConfigurations.push_back(std::move(character));
    }
}

void LoadEffectClips(ServicesSettings& settings) {
    for (const char* name : kEffectNames) {
        const std::string relative = std::string("sounds/") + name + ".wav";
        auto clip = engine::AudioClip::FromAsset("assets/" + relative);
        if (!clip) {
            // There is no ContentFile to report through here, so the error is thrown directly with
            // the path of the sound.
            throw ContentError("assets/" + relative + ": cannot be read as a sound");
        }
        settings.effectClips.emplace(name, std::move(clip));
    }
}

}  // namespace

// Returns an empty text for an acceptable address and otherwise what was expected. The checks
// build on each other: the scheme must be known before HostOf can run, and the host before plain
// http can be judged.
std::string ServicesSettings::LeaderboardAddressFault(const std::string& address) {
    constexpr const char* kExpected =
        "expected empty (no leaderboard) or an address ending in \"/\": https, or plain http "
        "to this machine (127.0.0.1, localhost or [::1]), since the private code travels in it";
    if (address.empty()) {
        return {};
    }
    // The empty address has already returned, so back() has a character to read.
    if (!IsWebAddress(address) || address.back() != '/') {
        return kExpected;
    }
    bool userInfo = false;
    const std::string host = HostOf(address, userInfo);
    if (host.empty() || userInfo) {
        return kExpected;
    }
    // An https address may name any host; only plain http is held to this machine.
    if (StartsWith(address, "http://") && !IsThisMachine(host)) {
        return kExpected;
    }
    return {};
}

// An exception from any step leaves before the return, so a caller never receives settings that
// are only partly filled.
ServicesSettings ServicesSettings::Load() {
    ServicesSettings settings;
    LoadAccount(settings);
    LoadDailyRewards(settings);
    LoadCharacters(settings);
    LoadEffectClips(settings);
    settings.ads = AdSettings::Load();
    return settings;
}

}  // namespace Tarnwick
