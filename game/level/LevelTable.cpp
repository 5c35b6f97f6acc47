/*
 * Turns the JSON level table into checked LevelConfiguration entries and looks up the entry that
 * serves a level. Load reads and parses the asset, then hands the JSON to Parse, which takes the
 * entries in order: ReadEntry checks each field by itself, Parse checks that the level ranges join
 * up, and CheckEntry checks what several fields ask for together. The helpers report a fault by
 * throwing TableFault, which Parse turns into one logged line and an empty result, so a caller
 * gets the whole table or none of it. Find works on the finished table and relies on nothing else
 * here.
 */
#include "game/level/LevelTable.h"

#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/core/AssetReader.h"
#include "engine/core/Log.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/ContentJson.h"
#include "game/scenes/ContentRanges.h"

namespace Tarnwick {

namespace {

using Json = nlohmann::json;

// A fault of the table; its message is the whole line to log.
class TableFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the whole log line from its parts: where "f: levels[2]", field "minLevel" and problem
// "missing" give "f: levels[2].minLevel: missing". Being noreturn, it may end a function that
// returns a value, as in ReadObstacleType.
[[noreturn]] void Fail(const std::string& where, const std::string& field,
                       const std::string& problem) {
    throw TableFault(where + "." + field + ": " + problem);
}

// The result refers into `entry`, so it is good only as long as that JSON lives. A field that is
// present but null is found here; its type is left to the caller to check.
const Json& Field(const Json& entry, const std::string& where, const char* field) {
    const auto found = entry.find(field);
    if (found == entry.end()) {
        Fail(where, field, "missing");
    }
    return *found;
}

// `value` against the range of `range` (ContentRanges); `field` is what the message names.
void CheckRange(const Json& value, const std::string& where, const std::string& field,
                const char* range) {
    // The range is looked up under the fixed kFileName, not under the name being parsed, so a
    // table loaded under another name obeys the same ranges. An empty text means no fault.
    const std::string fault =
        ContentRanges::Fault(ContentRanges::Of(LevelTable::kFileName, range), value);
    if (!fault.empty()) {
        Fail(where, field, fault);
    }
}

// The field name is also the name of its range. The check has to come before the cast, which
// narrows from 64 bits.
int ReadInt(const Json& entry, const std::string& where, const char* field) {
    const Json& value = Field(entry, where, field);
    CheckRange(value, where, field, field);
    return static_cast<int>(value.get<std::int64_t>());
}

// Takes the value itself, because some values sit in arrays or nested objects. `field` and `range`
// differ there: the message names "listObstacleConfiguration[2].frequency", while the range is
// kept under "listObstacleConfiguration[].frequency".
float ReadFloat(const Json& value, const std::string& where, const std::string& field,
                const char* range) {
    CheckRange(value, where, field, range);
    return static_cast<float>(value.get<double>());
}

float ReadChance(const Json& entry, const std::string& where, const char* field) {
    return ReadFloat(Field(entry, where, field), where, field, field);
}

engine::Vec4 ReadColor(const Json& entry, const std::string& where, const char* field) {
    const Json& value = Field(entry, where, field);
    // The size is settled before the loop, since indexing a const JSON array past its end is
    // undefined.
    if (!value.is_array() || value.size() != 4) {
        Fail(where, field, "expected a colour [r, g, b, a] with values from 0 to 1");
    }
    engine::Vec4 color;
    for (int i = 0; i < 4; ++i) {
        // All four channels share the range named after the colour, and a fault names the colour,
        // not the channel.
        color[i] = ReadFloat(value[i], where, field, field);
    }
    return color;
}

// Entries that share a music file share its clip, read once.
LevelConfiguration::Clip ReadMusic(const Json& entry, const std::string& where, const char* field,
                                   std::map<std::string, LevelConfiguration::Clip>& clips) {
    const Json& value = Field(entry, where, field);
    if (!value.is_string()) {
        Fail(where, field, "expected a file under assets/, such as \"sounds/music.wav\"");
    }
    const std::string file = value.get<std::string>();
    // Indexing adds a null clip for a name not met before, so null means "not read yet". Holding a
    // reference lets the read below fill the map's own slot, which the next entry naming the same
    // file then finds.
    LevelConfiguration::Clip& clip = clips[file];
    if (!clip) {
        clip = engine::AudioClip::FromAsset("assets/" + file);
    }
    if (!clip) {
        Fail(where, field, "cannot read the music \"assets/" + file + "\"");
    }
    return clip;
}

// Indexed by the number of the ObstacleType, both when reading and in CheckEntry's message, so the
// order must follow the enum: "SAW_OBSTACLE" at index 1 is read as ObstacleType 1.
const char* const kObstacleTypeNames[kObstacleTypeCount] = {"SPIKE_OBSTACLE", "SAW_OBSTACLE",
                                                            "SPINNER_OBSTACLE", "SWINGER_OBSTACLE"};

// Only an exact match of the name counts. A value that is not a string skips the search and ends
// in the same fault as an unknown name.
ObstacleType ReadObstacleType(const Json& value, const std::string& where,
                              const std::string& field) {
    if (value.is_string()) {
        for (int i = 0; i < kObstacleTypeCount; ++i) {
            if (value.get<std::string>() == kObstacleTypeNames[i]) {
                return static_cast<ObstacleType>(i);
            }
        }
    }
    Fail(where, field,
         "expected SPIKE_OBSTACLE, SAW_OBSTACLE, SPINNER_OBSTACLE or SWINGER_OBSTACLE");
}

// The largest number the integer draw RandomRange(min, max) can give.
int LargestDraw(int min, int max) {
    // Max is excluded, so (2, 5) gives at most 4, while equal bounds such as (1, 1) give 1.
    return max > min ? max - 1 : min;
}

// The first group of the type decides: if it holds no prefabs the answer is false, even when a
// later group has the same type.
bool HasTemplate(const std::vector<ObstaclePrefabConfiguration>& groups, ObstacleType type) {
    for (const ObstaclePrefabConfiguration& group : groups) {
        if (group.ObstacleType() == type) {
            return !group.ObstacleControllerPrefabs().empty();
        }
    }
    return false;
}

// The most gates and obstacles CheckEntry lets an entry ask for on one platform. They are plain
// numbers here, so a platform with a different count of points needs them changed too.
constexpr int kGatePoints = 7;
constexpr int kObstaclePoints = 5;

}  // namespace

// Every field is required, so none of the defaults of a new LevelConfiguration is left in an entry
// that comes back from here. `clips` is shared by all entries of one parse.
LevelConfiguration LevelTable::ReadEntry(const Json& entry, const std::string& where, bool last,
                                         MusicClips& clips) {
    if (!entry.is_object()) {
        throw TableFault(where + ": expected an object");
    }
    LevelConfiguration config;
    config.minLevel = ReadInt(entry, where, "minLevel");
    if (last) {
        if (entry.contains("maxLevel")) {
            Fail(where, "maxLevel",
                 "the last entry leaves its range open (no maxLevel), so that it serves every "
                 "level after the table");
        }
        config.maxLevel = kOpenMaxLevel;
    } else {
        config.maxLevel = ReadInt(entry, where, "maxLevel");
    }
    config.backgroundTopColor = ReadColor(entry, where, "backgroundTopColor");
    config.backgroundBottomColor = ReadColor(entry, where, "backgroundBottomColor");
    config.pencilDrawColor = ReadColor(entry, where, "pencilDrawColor");
    config.backgroundMusicClip = ReadMusic(entry, where, "backgroundMusicClip", clips);

    // Every pair: both bounds whole numbers in their ranges (ContentRanges), min <= max.
    struct Pair {
        // The member pointers let one loop fill all the pairs. The list has to stay inside a
        // member of LevelTable, the friend of LevelConfiguration, because the fields it points to
        // are private.
        const char* minName;
        const char* maxName;
        int LevelConfiguration::*min;
        int LevelConfiguration::*max;
    };
    using C = LevelConfiguration;
    static const Pair kPairs[] = {
        {"minPlayerMovementSpeed", "maxPlayerMovementSpeed", &C::minPlayerMovementSpeed,
         &C::maxPlayerMovementSpeed},
        {"minPlayerSteeringSpeed", "maxPlayerSteeringSpeed", &C::minPlayerSteeringSpeed,
         &C::maxPlayerSteeringSpeed},
        {"minEnemyLength", "maxEnemyLength", &C::minEnemyLength, &C::maxEnemyLength},
        {"minCoinItemAmount", "maxCoinItemAmount", &C::minCoinItemAmount, &C::maxCoinItemAmount},
        {"minPencilItemAmount", "maxPencilItemAmount", &C::minPencilItemAmount,
         &C::maxPencilItemAmount},
        {"minTotalPlatformAmount", "maxTotalPlatformAmount", &C::minTotalPlatformAmount,
         &C::maxTotalPlatformAmount},
        {"minPlatformAmountPerPath", "maxPlatformAmountPerPath", &C::minPlatformAmountPerPath,
         &C::maxPlatformAmountPerPath},
        {"minBoosterAmount", "maxBoosterAmount", &C::minBoosterAmount, &C::maxBoosterAmount},
        {"minBoostUpAmount", "maxBoostUpAmount", &C::minBoostUpAmount, &C::maxBoostUpAmount},
        {"minDetractorAmount", "maxDetractorAmount", &C::minDetractorAmount,
         &C::maxDetractorAmount},
        {"minDetractAmount", "maxDetractAmount", &C::minDetractAmount, &C::maxDetractAmount},
        {"minObstacleAmount", "maxObstacleAmount", &C::minObstacleAmount, &C::maxObstacleAmount},
    };
    for (const Pair& pair : kPairs) {
        const int min = ReadInt(entry, where, pair.minName);
        const int max = ReadInt(entry, where, pair.maxName);
        // Equal bounds are allowed and fix the value: 5 and 5 always draw 5.
        if (max < min) {
            Fail(where, pair.maxName,
                 "must not be below " + std::string(pair.minName) + " " + std::to_string(min) +
                     " (is " + std::to_string(max) + ")");
        }
        config.*pair.min = min;
        config.*pair.max = max;
    }
    config.magnetItemFrequency = ReadChance(entry, where, "magnetItemFrequency");
    config.shieldItemFrequency = ReadChance(entry, where, "shieldItemFrequency");

    const Json& kinds = Field(entry, where, "listObstacleConfiguration");
    if (!kinds.is_array()) {
        Fail(where, "listObstacleConfiguration", "expected a list");
    }
    const std::string many = ContentRanges::SizeFault(
        ContentRanges::Of(kFileName, "listObstacleConfiguration"), kinds.size());
    if (!many.empty()) {
        Fail(where, "listObstacleConfiguration", many);
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string field = "listObstacleConfiguration[" + std::to_string(i) + "]";
        // Both keys are tested first because operator[] on a const JSON object needs the key to
        // exist.
        if (!kinds[i].is_object() || !kinds[i].contains("obstacleType") ||
            !kinds[i].contains("frequency")) {
            Fail(where, field, "expected {\"obstacleType\": ..., \"frequency\": ...}");
        }
        const ObstacleType type =
            ReadObstacleType(kinds[i]["obstacleType"], where, field + ".obstacleType");
        const float frequency = ReadFloat(kinds[i]["frequency"], where, field + ".frequency",
                                          "listObstacleConfiguration[].frequency");
        config.listObstacleConfiguration.emplace_back(type, frequency);
    }
    return config;
}

// Judges an entry by its largest possible draws, so that no roll made during play can ask for more
// than a platform holds.
void LevelTable::CheckEntry(const LevelConfiguration& entry, const std::string& where,
                            const std::vector<ObstaclePrefabConfiguration>& obstacleTemplates) {
    // Boosters (1, 4) and detractors (2, 5) reach 3 + 4 = 7 and just fit; detractors (2, 6) would
    // make it 8. The fault is reported at maxDetractorAmount, though either pair may be the one to
    // lower.
    const int gates = LargestDraw(entry.minBoosterAmount, entry.maxBoosterAmount) +
                      LargestDraw(entry.minDetractorAmount, entry.maxDetractorAmount);
    if (gates > kGatePoints) {
        Fail(where, "maxDetractorAmount",
             "boosters and detractors together can reach " + std::to_string(gates) +
                 ", more than the " + std::to_string(kGatePoints) + " gate points of a platform");
    }
    const int obstacles = LargestDraw(entry.minObstacleAmount, entry.maxObstacleAmount);
    if (obstacles > kObstaclePoints) {
        Fail(where, "maxObstacleAmount",
             "can reach " + std::to_string(obstacles) + ", more than the " +
                 std::to_string(kObstaclePoints) + " obstacle points of a platform");
    }
    const auto& kinds = entry.listObstacleConfiguration;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // A listed kind needs a template even when its weight is 0.
        if (!HasTemplate(obstacleTemplates, kinds[i].ObstacleType())) {
            Fail(where, "listObstacleConfiguration[" + std::to_string(i) + "].obstacleType",
                 std::string(kObstacleTypeNames[static_cast<int>(kinds[i].ObstacleType())]) +
                     " has no obstacle template");
        }
    }
    bool anyWeight = false;
    for (const ObstacleConfiguration& kind : kinds) {
        anyWeight = anyWeight || kind.Frequency() > 0.0f;
    }
    // An entry whose largest draw is 0, such as (0, 1), places no obstacles, so its list may be
    // empty or hold only zero weights.
    if (obstacles > 0 && !anyWeight) {
        Fail(where, "listObstacleConfiguration",
             "the entry places obstacles, so it needs a kind with a weight above 0");
    }
}

// `fileName` only labels the messages. The first fault ends the parse, so a table with several
// faults shows them one run at a time.
std::optional<std::vector<LevelConfiguration>> LevelTable::Parse(
    const Json& root, const std::string& fileName,
    const std::vector<ObstaclePrefabConfiguration>& obstacleTemplates) {
    try {
        if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array() ||
            root["levels"].empty()) {
            throw TableFault(fileName + ": levels: expected a list of at least one entry");
        }
        const Json& levels = root["levels"];
        const std::string many =
            ContentRanges::SizeFault(ContentRanges::Of(kFileName, "levels"), levels.size());
        if (!many.empty()) {
            throw TableFault(fileName + ": levels: " + many);
        }
        std::vector<LevelConfiguration> table;
        // The map lasts for this call only; the clips live on through the shared pointers in the
        // entries.
        MusicClips clips;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string where = fileName + ": levels[" + std::to_string(i) + "]";
            LevelConfiguration entry = ReadEntry(levels[i], where, i + 1 == levels.size(), clips);
            // MaxLevel is excluded from its own entry, so it is the next entry's first level:
            // after 1 to 5 comes an entry starting at 5. With the last range left open, each level
            // from 1 up to kOpenMaxLevel, that bound excluded, has exactly one entry.
            const int expectedMin = table.empty() ? 1 : table.back().MaxLevel();
            if (entry.MinLevel() != expectedMin) {
                Fail(where, "minLevel",
                     "is " + std::to_string(entry.MinLevel()) + ", expected " +
                         std::to_string(expectedMin) +
                         (table.empty() ? " (the table starts at level 1)"
                                        : " (where the entry before ends: no gap, no overlap)"));
            }
            // Equal bounds would serve no level at all, since 5 <= L < 5 holds for none.
            if (entry.MaxLevel() <= entry.MinLevel()) {
                Fail(where, "maxLevel",
                     "must be above minLevel " + std::to_string(entry.MinLevel()) + " (is " +
                         std::to_string(entry.MaxLevel()) + ")");
            }
            CheckEntry(entry, where, obstacleTemplates);
            table.push_back(std::move(entry));
        }
        return table;
    } catch (const TableFault& fault) {
        engine::LogError(fault.what());
        return std::nullopt;
    }
}

// Reading, parsing and checking can each fail; each failure is logged where it happens and gives
// nullopt, so the caller need not log it again.
std::optional<std::vector<LevelConfiguration>> LevelTable::Load(
    const std::string& name, const std::vector<ObstaclePrefabConfiguration>& obstacleTemplates) {
    const engine::AssetBytes file = engine::AssetReader::Current().Read(name);
    if (!file.Ok()) {
        engine::LogError(file.error);
        return std::nullopt;
    }
    Json root;
    try {
        root = ContentJson::Parse(file.Text(), name);
    } catch (const ContentError& error) {
        engine::LogError(error.what());
        return std::nullopt;
    }
    return Parse(root, name, obstacleTemplates);
}

// The result points into the caller's vector and goes stale when that vector is changed or
// destroyed. It is null for an empty table or a level below its first entry; IngameManager then
// falls back to the last entry, if there is one.
const LevelConfiguration* LevelTable::Find(const std::vector<LevelConfiguration>& table,
                                           int level) {
    for (const LevelConfiguration& entry : table) {
        if (entry.Serves(level)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace Tarnwick
