#pragma once

namespace Tarnwick {

// The keys of the player's stored settings (engine::KeyValueStore::Current()). Every key the
// game writes but the characters' unlock flags carries the "TARNWICK_" prefix; a character's
// flag is stored under its bare name, so no character may be named like one of these.
class PlayerPrefsKeys {
public:
    // int, the level to play next; starts at 1.
    static constexpr const char* PPK_SAVED_LEVEL = "TARNWICK_SAVED_LEVEL";
    // string, the player's leaderboard name; empty = no name registered.
    static constexpr const char* PPK_SAVED_USER_NAME = "TARNWICK_SAVED_USERNAME";
    // int, the coin balance.
    static constexpr const char* PPK_TOTAL_COINS = "TARNWICK_TOTAL_COINS";
    // int, 0 = sound effects off, anything else = on.
    static constexpr const char* PPK_SOUND = "TARNWICK_SOUND";
    // int, 0 = music off, anything else = on.
    static constexpr const char* PPK_MUSIC = "TARNWICK_MUSIC";
    // int, index of the selected pencil skin in the roster.
    static constexpr const char* PPK_SELECTED_CHARACTER = "TARNWICK_CURRENT_CHARACTER_INDEX";
    // int, 1 once the last day of the daily reward cycle has been claimed.
    static constexpr const char* PPK_IS_CLAIMED_LAST_REWARD = "TARNWICK_IS_CLAIMED_LAST_REWARD";
    // string, local time of the latest daily reward claim, "year:month:day:hour:minute:second".
    static constexpr const char* PPK_SAVED_DAY_TIME_OF_LATEST_REWARD =
        "TARNWICK_SAVED_DAY_TIME_OF_LATEST_REWARD";
    // int, rewards claimed in the current daily cycle (the index of the next one).
    static constexpr const char* PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX =
        "TARNWICK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX";
    // int, 1 once the player has steered under the first-run hint ("Hold and drag to steer"),
    // which then never shows again.
    static constexpr const char* PPK_STEER_HINT_DONE = "TARNWICK_STEER_HINT_DONE";
    // int, 1 = reduced motion (no camera shake, no turning sunburst, short screen animations);
    // absent or 0 = full motion.
    static constexpr const char* PPK_REDUCED_MOTION = "TARNWICK_REDUCED_MOTION";
    // int, 0 = no vibration; absent or anything else = short pulses on hit, death and finish.
    static constexpr const char* PPK_VIBRATION = "TARNWICK_VIBRATION";

    // Every key above, for checks that a character name does not collide with one.
    static constexpr const char* kAll[] = {
        PPK_SAVED_LEVEL,
        PPK_SAVED_USER_NAME,
        PPK_TOTAL_COINS,
        PPK_SOUND,
        PPK_MUSIC,
        PPK_SELECTED_CHARACTER,
        PPK_IS_CLAIMED_LAST_REWARD,
        PPK_SAVED_DAY_TIME_OF_LATEST_REWARD,
        PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX,
        PPK_STEER_HINT_DONE,
        PPK_REDUCED_MOTION,
        PPK_VIBRATION,
    };
};

}  // namespace Tarnwick
