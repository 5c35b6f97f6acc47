/*
 * Keeps one table of the numbers the content files may hold and turns a range and a value into a
 * fault text, empty when the value fits. A caller takes a row from Of, or walks the table through
 * All, and hands it to Fault for a number or SizeFault for a list's length. Both word the bounds
 * through Text. The table is constant and no call leaves state behind, so the order of calls is
 * free.
 */
#include "game/scenes/ContentRanges.h"

#include <cstdio>
#include <stdexcept>

namespace Tarnwick {

namespace {

// Of compares these paths by content, so a caller has to spell the path the same way, folder
// included.
constexpr const char* kLevels = "content/levels.json";
constexpr const char* kRewards = "content/daily_rewards.json";
constexpr const char* kCharacters = "content/characters.json";
constexpr const char* kAds = "content/ads.json";

// A level is at most 200 platforms long and its pencil runs at 5 units a second or more, so
// it ends; every gate, pencil and rival segment it can deal stays in the low thousands.
constexpr ContentRange kRanges[] = {
    {kLevels, "levels", 1, 1000, true},
    {kLevels, "minLevel", 1, 2147483647, true},
    {kLevels, "maxLevel", 1, 2147483647, true},
    {kLevels, "backgroundTopColor", 0, 1, false},
    {kLevels, "backgroundBottomColor", 0, 1, false},
    {kLevels, "pencilDrawColor", 0, 1, false},
    {kLevels, "minPlayerMovementSpeed", 5, 60, true},
    {kLevels, "maxPlayerMovementSpeed", 5, 60, true},
    {kLevels, "minPlayerSteeringSpeed", 0, 60, true},
    {kLevels, "maxPlayerSteeringSpeed", 0, 60, true},
    {kLevels, "minEnemyLength", 1, 250, true},
    {kLevels, "maxEnemyLength", 1, 250, true},
    {kLevels, "minCoinItemAmount", 0, 30, true},
    {kLevels, "maxCoinItemAmount", 0, 30, true},
    {kLevels, "minPencilItemAmount", 0, 10, true},
    {kLevels, "maxPencilItemAmount", 0, 10, true},
    {kLevels, "magnetItemFrequency", 0, 1, false},
    {kLevels, "shieldItemFrequency", 0, 1, false},
    {kLevels, "minTotalPlatformAmount", 1, 200, true},
    {kLevels, "maxTotalPlatformAmount", 1, 200, true},
    {kLevels, "minPlatformAmountPerPath", 1, 50, true},
    {kLevels, "maxPlatformAmountPerPath", 1, 50, true},
    {kLevels, "minBoosterAmount", 0, 8, true},
    {kLevels, "maxBoosterAmount", 0, 8, true},
    {kLevels, "minBoostUpAmount", 0, 10, true},
    {kLevels, "maxBoostUpAmount", 0, 10, true},
    {kLevels, "minDetractorAmount", 0, 8, true},
    {kLevels, "maxDetractorAmount", 0, 8, true},
    {kLevels, "minDetractAmount", 0, 20, true},
    {kLevels, "maxDetractAmount", 0, 20, true},
    {kLevels, "minObstacleAmount", 0, 6, true},
    {kLevels, "maxObstacleAmount", 0, 6, true},
    {kLevels, "listObstacleConfiguration", 0, 16, true},
    {kLevels, "listObstacleConfiguration[].frequency", 0, 100, false},
    {kRewards, "days", 1, 9, true},
    {kRewards, "days[].day", 1, 9, true},
    {kRewards, "days[].coins", 0, 100000, true},
    {kCharacters, "characters", 1, 50, true},
    {kCharacters, "characters[].price", 0, 1000000, true},
    {kCharacters, "characters[].pattern.count", 1, 64, true},
    {kAds, "banner.delay", 0, 60, false},
    {kAds, "interstitials", 0, 16, true},
    {kAds, "interstitials[].every", 0, 1000, true},
    {kAds, "interstitials[].delay", 0, 60, false},
    {kAds, "interstitials[].networks", 0, 2, true},
    {kAds, "rewarded.networks", 0, 2, true},
    {kAds, "rewarded.showDelay", 0, 60, false},
    {kAds, "rewarded.coinsDelay", 0, 60, false},
    {kAds, "admob.simulation.fillRate", 0, 1, false},
    {kAds, "admob.simulation.failureRate", 0, 1, false},
    {kAds, "admob.simulation.loadSeconds", 0, 60, false},
    {kAds, "admob.simulation.videoSeconds", 1, 60, false},
    {kAds, "unityAds.simulation.fillRate", 0, 1, false},
    {kAds, "unityAds.simulation.failureRate", 0, 1, false},
    {kAds, "unityAds.simulation.loadSeconds", 0, 60, false},
    {kAds, "unityAds.simulation.videoSeconds", 1, 60, false},
};

// Fifteen digits keep the table's largest bound readable: 2147483647 prints in full, where plain
// %g would give 2.14748e+09. The longest result, with sign, point and exponent, stays below 32
// characters.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Whole values are compared as integers: a large 64-bit value turned into a double could
// round into the range, and one above 2^63 read as a signed number would wrap to -1.
bool Inside(const ContentRange& range, const nlohmann::json& value) {
    // These casts are exact because the bounds in the table are whole numbers. A bound of 0.5
    // would be cut to 0 for integer values.
    const auto min = static_cast<std::int64_t>(range.min);
    const auto max = static_cast<std::int64_t>(range.max);
    // The library also answers true to is_number_integer for unsigned values, so this test has to
    // come first.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        // The signs are tested before the casts, since a negative bound cast to unsigned would
        // become huge. For 1 to 60, the value 2000000000 passes the lower test and fails the upper
        // one.
        return (min <= 0 || number >= static_cast<std::uint64_t>(min)) && max >= 0 &&
               number <= static_cast<std::uint64_t>(max);
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        return number >= min && number <= max;
    }
    // Fault lets a floating value through for ranges that are not whole. Both ends count as
    // inside, so 1.0 fits 0 to 1 and 1.5 does not.
    const double number = value.get<double>();
    return number >= range.min && number <= range.max;
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const ContentRange> ContentRanges::All() {
    return kRanges;
}

// The field must be in its general form: "days[].coins" is found, "days[2].coins" throws. The
// reference points into the static table and may be kept.
const ContentRange& ContentRanges::Of(std::string_view file, std::string_view field) {
    for (const ContentRange& range : kRanges) {
        if (range.file == file && range.field == field) {
            return range;
        }
    }
    throw std::logic_error("no range for " + std::string(file) + ": " + std::string(field));
}

std::string ContentRanges::Text(const ContentRange& range) {
    return NumberText(range.min) + " to " + NumberText(range.max);
}

std::string ContentRanges::Fault(const ContentRange& range, const nlohmann::json& value) {
    // A number written as 3.0 is parsed as floating, so a whole range refuses it. A range that is
    // not whole takes integers too.
    const bool number = range.whole ? value.is_number_integer() : value.is_number();
    const std::string expected =
        std::string(range.whole ? "expected a whole number" : "expected a number") + " from " +
        Text(range);
    // Leaving here keeps text, lists and objects out of Inside, whose conversion to double would
    // throw on them, and out of the message.
    if (!number) {
        return expected;
    }
    return Inside(range, value) ? std::string() : expected + " (is " + value.dump() + ")";
}

std::string ContentRanges::SizeFault(const ContentRange& range, std::size_t size) {
    // Both ends are allowed: with 1 to 9, a list of 9 passes while 0 and 12 fail. A size turned
    // into a double is exact up to 2^53, far above the table's bounds.
    if (static_cast<double>(size) >= range.min && static_cast<double>(size) <= range.max) {
        return {};
    }
    return "expected " + Text(range) + " entries (is " + std::to_string(size) + ")";
}

}  // namespace Tarnwick
