/*
 * Checks how the level table is parsed, searched and refused, then holds the shipped table to the
 * game's design rules. The first tests build small JSON tables from ValidLevelEntry, pass them to
 * LevelTable::Parse and read back either the configurations or the logged errors. The
 * ShippedLevelTableTest cases share one table loaded from the real file and compare its entries
 * with each other. Throughout, an upper bound is exclusive: a maxLevel of 5 ends the range at
 * level 4, and amounts and lengths follow the same rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/level/LevelTable.h"
#include "game/scenes/ObstacleTemplates.h"
#include "tests/game/level/TrackFixture.h"
#include "tests/support/LogCapture.h"

namespace Tarnwick {
namespace {

using Json = nlohmann::json;

// Three entries: levels 1-4, 5-9 and 10 on.
Json ThreeEntryTable() {
    // ValidLevelEntry starts at level 1 and leaves its range open, so the first entry needs only
    // an end and the third only a start. Each minLevel must equal the maxLevel before it, or the
    // table is refused.
    Json first = ValidLevelEntry();
    first["maxLevel"] = 5;
    Json second = ValidLevelEntry();
    second["minLevel"] = 5;
    second["maxLevel"] = 10;
    Json third = ValidLevelEntry();
    third["minLevel"] = 10;
    return {{"levels", {first, second, third}}};
}

TEST(LevelTableTest, EveryLevelTakesTheFirstEntryWhoseRangeHoldsIt) {
    auto table =
        LevelTable::Parse(ThreeEntryTable(), "content/levels.json", TestObstacleTemplates());
    ASSERT_TRUE(table);
    const struct {
        int level;
        // Index of the expected entry. Find returns a pointer into the parsed table, so the test
        // compares addresses rather than contents.
        int entry;
    } cases[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {11, 2}, {1000000, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelTable::Find(*table, c.level), &(*table)[c.entry]) << "level " << c.level;
    }
    // Level 0 lies below the first range, so there is no entry to return and the result is null.
    EXPECT_EQ(LevelTable::Find(*table, 0), nullptr);
    EXPECT_FALSE(LevelConfiguration().Serves(1)) << "a new entry serves no level";
}

TEST(LevelTableTest, ReadsEveryFieldOfAnEntry) {
    auto config = MakeConfiguration(ValidLevelEntry());
    EXPECT_EQ(config.MinLevel(), 1);
    EXPECT_EQ(config.MaxLevel(), LevelTable::kOpenMaxLevel);
    EXPECT_FLOAT_EQ(config.BackgroundTopColor().y, 0.9f);
    EXPECT_FLOAT_EQ(config.PencilDrawColor().z, 1.0f);
    ASSERT_TRUE(config.BackgroundMusicClip());
    EXPECT_EQ(config.BackgroundMusicClip()->Name(), "music_sunny_steps");
    EXPECT_EQ(config.MaxPlayerMovementSpeed(), 35);
    EXPECT_EQ(config.MinPlatformAmountPerPath(), 5);
    EXPECT_FLOAT_EQ(config.ShieldItemFrequency(), 0.1f);
    // The size is asserted before the list is indexed; the entry at index 1 then shows that kinds
    // keep the order of the file.
    ASSERT_EQ(config.ListObstacleConfiguration().size(), 4u);
    EXPECT_EQ(config.ListObstacleConfiguration()[1].ObstacleType(), ObstacleType::SAW_OBSTACLE);
    EXPECT_FLOAT_EQ(config.ListObstacleConfiguration()[1].Frequency(), 3.0f);
}

// Each case breaks one rule in the three-entry table; loading refuses it with one line that
// names the file, the entry and the field.
TEST(LevelTableTest, RefusesATableThatBreaksARuleNamingTheEntryAndField) {
    // `breakIt` changes the "levels" array in place and captures nothing, so it fits a plain
    // function pointer. `expected` is a part of the error line, not the whole of it.
    struct Case {
        const char* rule;
        void (*breakIt)(Json& levels);
        const char* expected;
    };
    // The expected start of a range comes from the end of the one before: entry 0 ends at 5, so a
    // start of 6 leaves level 5 without an entry, and entry 1 ends at 10, so a start of 9 would
    // serve level 9 twice.
    const Case cases[] = {
        {"a gap between ranges", [](Json& l) { l[1]["minLevel"] = 6; },
         "content/levels.json: levels[1].minLevel: is 6, expected 5"},
        {"overlapping ranges", [](Json& l) { l[2]["minLevel"] = 9; },
         "content/levels.json: levels[2].minLevel: is 9, expected 10"},
        {"a table not starting at level 1", [](Json& l) { l[0]["minLevel"] = 2; },
         "content/levels.json: levels[0].minLevel: is 2, expected 1"},
        {"an empty range", [](Json& l) { l[1]["maxLevel"] = 5; },
         "content/levels.json: levels[1].maxLevel: must be above minLevel 5"},
        {"a closed last range", [](Json& l) { l[2]["maxLevel"] = 200; },
         "content/levels.json: levels[2].maxLevel: the last entry leaves its range open"},
        {"an open range before the last", [](Json& l) { l[0].erase("maxLevel"); },
         "content/levels.json: levels[0].maxLevel: missing"},
        {"no platform per run", [](Json& l) { l[1]["minPlatformAmountPerPath"] = 0; },
         "content/levels.json: levels[1].minPlatformAmountPerPath: expected a whole number from 1 "
         "to "
         "50 (is 0)"},
        {"an obstacle kind without a template",
         [](Json& l) { l[2]["listObstacleConfiguration"][0]["obstacleType"] = "SWINGER_OBSTACLE"; },
         "content/levels.json: levels[2].listObstacleConfiguration[0].obstacleType: "
         "SWINGER_OBSTACLE has no obstacle template"},
        {"obstacles without a weighted kind",
         [](Json& l) {
             // The entry still places obstacles, but with every frequency at 0 there is no kind to
             // choose for them.
             for (Json& kind : l[1]["listObstacleConfiguration"])
                 kind["frequency"] = 0.0;
         },
         "content/levels.json: levels[1].listObstacleConfiguration: the entry places obstacles"},
        {"more gates than gate points",
         [](Json& l) {
             l[0]["maxBoosterAmount"] = 5;  // up to 4
             // Equal bounds are the exception to the exclusive maximum: 4 and 4 mean exactly 4.
             // With up to 4 boosters the sum is 8, one more than the gate points. The obstacle
             // case below uses the same exception, where 6 and 6 can reach 6.
             l[0]["minDetractorAmount"] = 4;
             l[0]["maxDetractorAmount"] = 4;  // always 4
         },
         "content/levels.json: levels[0].maxDetractorAmount: boosters and detractors together "
         "can reach 8, more than the 7 gate points"},
        {"more obstacles than obstacle points",
         [](Json& l) { l[1]["minObstacleAmount"] = l[1]["maxObstacleAmount"] = 6; },
         "content/levels.json: levels[1].maxObstacleAmount: can reach 6, more than the 5"},
        {"a pair with max below min", [](Json& l) { l[0]["maxEnemyLength"] = 4; },
         "content/levels.json: levels[0].maxEnemyLength: must not be below minEnemyLength 5"},
        {"a chance above 1", [](Json& l) { l[2]["magnetItemFrequency"] = 1.5; },
         "content/levels.json: levels[2].magnetItemFrequency: expected a number from 0 to 1 (is "
         "1.5)"},
        {"a missing music file",
         [](Json& l) { l[1]["backgroundMusicClip"] = "sounds/no_such_music.wav"; },
         "content/levels.json: levels[1].backgroundMusicClip: cannot read the music"},
        {"a colour with three values",
         [](Json& l) {
             l[0]["pencilDrawColor"] = Json::array({1, 0, 0});
         },
         "content/levels.json: levels[0].pencilDrawColor: expected a colour"},
        {"a missing field", [](Json& l) { l[2].erase("minCoinItemAmount"); },
         "content/levels.json: levels[2].minCoinItemAmount: missing"},
    };
    // One template is taken away so that the case naming SWINGER_OBSTACLE has a kind with no
    // template to refer to.
    std::vector<ObstaclePrefabConfiguration> templates = TestObstacleTemplates();
    templates.pop_back();  // no swinger template
    for (const Case& c : cases) {
        Json root = ThreeEntryTable();
        for (Json& entry : root["levels"]) {
            auto& kinds = entry["listObstacleConfiguration"];
            // The last kind of every entry goes because its template is gone; otherwise all the
            // cases would fail on that rule instead of their own. This must come before `breakIt`,
            // which needs a table that is valid up to then.
            kinds.erase(kinds.size() - 1);  // the valid table lists no swinger
        }
        c.breakIt(root["levels"]);
        // A new capture for each case keeps the errors of earlier cases out of the count below.
        LogCapture log;
        EXPECT_FALSE(LevelTable::Parse(root, "content/levels.json", templates)) << c.rule;
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        // A missing music file logs two errors, and the one naming the entry and field comes last,
        // which is why `back()` is checked. The std::string makes the comparison one of text
        // rather than of pointers.
        ASSERT_EQ(errors.size(), c.rule == std::string("a missing music file") ? 2u : 1u) << c.rule;
        EXPECT_NE(errors.back().find(c.expected), std::string::npos)
            << c.rule << ": " << errors.back();
    }
}

TEST(LevelTableTest, AnEntryWithoutObstaclesNeedsNoObstacleKinds) {
    Json entry = ValidLevelEntry();
    entry["minObstacleAmount"] = 0;
    entry["maxObstacleAmount"] = 1;  // always 0
    entry["listObstacleConfiguration"] = Json::array();
    LogCapture log;
    EXPECT_TRUE(LevelTable::Parse({{"levels", {entry}}}, "content/levels.json", {}));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST(LevelTableTest, AMissingOrBrokenFileIsRefusedWithItsName) {
    LogCapture log;
    EXPECT_FALSE(LevelTable::Load("content/no_such_levels.json", {}));
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // open with the file name.
    EXPECT_EQ(errors[0].rfind("content/no_such_levels.json: cannot be read", 0), 0u);
}

// The game's own table, as it ships, checked against the game's own obstacle templates.
class ShippedLevelTableTest : public ::testing::Test {
protected:
    static const std::vector<LevelConfiguration>& Table() {
        // Loaded on the first call and kept for the rest of the run, so references and pointers
        // into the table stay valid across the tests.
        static const auto table =
            LevelTable::Load(LevelTable::kFileName, ObstacleTemplates::Configurations());
        EXPECT_TRUE(table);
        return *table;
    }
};

std::set<ObstacleType> KindsOf(const LevelConfiguration& entry) {
    std::set<ObstacleType> kinds;
    for (const ObstacleConfiguration& kind : entry.ListObstacleConfiguration()) {
        // A kind may be listed with a frequency of 0; it does not count as appearing in the level.
        if (kind.Frequency() > 0.0f) {
            kinds.insert(kind.ObstacleType());
        }
    }
    return kinds;
}

TEST_F(ShippedLevelTableTest, CoversEveryLevelWithAtLeastTwelveEntries) {
    EXPECT_GE(Table().size(), 12u);
    for (int level = 1; level <= 200; ++level) {
        EXPECT_NE(LevelTable::Find(Table(), level), nullptr) << "level " << level;
    }
    // A level far beyond the loop shows that the last range really is open.
    EXPECT_NE(LevelTable::Find(Table(), 100000), nullptr);
}

TEST_F(ShippedLevelTableTest, TheFirstLevelIsGentle) {
    const LevelConfiguration& first = *LevelTable::Find(Table(), 1);
    EXPECT_EQ(KindsOf(first), std::set<ObstacleType>{ObstacleType::SPIKE_OBSTACLE});
    // KindsOf skips kinds of zero frequency, so this loop also rules out other kinds that are
    // merely listed.
    for (const ObstacleConfiguration& kind : first.ListObstacleConfiguration()) {
        EXPECT_EQ(kind.ObstacleType(), ObstacleType::SPIKE_OBSTACLE);
    }
    EXPECT_LE(first.MaxTotalPlatformAmount(), 20) << "a short path";
    // The pencil starts with five segments; the rival is shorter before any pick-up.
    EXPECT_LT(first.MaxEnemyLength() - 1, 5);
    // Taking 1 from the exclusive maximum gives the largest amount possible: a maximum of 2
    // passes, as it allows one obstacle at most.
    EXPECT_LE(first.MaxObstacleAmount() - 1, 1);
}

TEST_F(ShippedLevelTableTest, EveryKindOfObstacleAppearsByLevelTen) {
    std::set<ObstacleType> seen;
    for (int level = 1; level <= 10; ++level) {
        const std::set<ObstacleType> kinds = KindsOf(*LevelTable::Find(Table(), level));
        seen.insert(kinds.begin(), kinds.end());
    }
    EXPECT_EQ(seen.size(), 4u);
    // The union above could be spread over several levels; level 10 must also have all four kinds
    // by itself.
    EXPECT_EQ(KindsOf(*LevelTable::Find(Table(), 10)).size(), 4u);
}

TEST_F(ShippedLevelTableTest, DifficultyNeverFallsAndRisesAfterLevelTen) {
    const auto& table = Table();
    using Getter = int (LevelConfiguration::*)() const;
    const struct {
        const char* name;
        Getter value;
    } rising[] = {
        {"maxPlayerMovementSpeed", &LevelConfiguration::MaxPlayerMovementSpeed},
        {"minPlayerMovementSpeed", &LevelConfiguration::MinPlayerMovementSpeed},
        {"maxTotalPlatformAmount", &LevelConfiguration::MaxTotalPlatformAmount},
        {"maxBoostUpAmount", &LevelConfiguration::MaxBoostUpAmount},
        {"maxDetractAmount", &LevelConfiguration::MaxDetractAmount},
        {"maxEnemyLength", &LevelConfiguration::MaxEnemyLength},
    };
    const LevelConfiguration& atTen = *LevelTable::Find(table, 10);
    for (const auto& field : rising) {
        for (std::size_t i = 1; i < table.size(); ++i) {
            // Equal neighbours pass, so a value may stay level from one range to the next. The
            // strict check after the loop compares the last entry with the one serving level 10,
            // so each value has to grow somewhere in between.
            EXPECT_GE((table[i].*field.value)(), (table[i - 1].*field.value)())
                << field.name << " falls at levels[" << i << "]";
        }
        EXPECT_GT((table.back().*field.value)(), (atTen.*field.value)())
            << field.name << " does not rise after level 10";
    }
}

TEST_F(ShippedLevelTableTest, NeighbouringRangesLookAndSoundDifferent) {
    const auto& table = Table();
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_NE(table[i].BackgroundTopColor(), table[i - 1].BackgroundTopColor()) << i;
        EXPECT_NE(table[i].BackgroundMusicClip()->Name(),
                  table[i - 1].BackgroundMusicClip()->Name())
            << i;
    }
    std::set<std::string> music;
    for (const LevelConfiguration& entry : table) {
        music.insert(entry.BackgroundMusicClip()->Name());
        // Pastel: a light sky at the top and bottom.
        for (const engine::Vec4& color :
             {entry.BackgroundTopColor(), entry.BackgroundBottomColor()}) {
            // The smallest of the three channels is above 0.7, so all of them are.
            EXPECT_GT(std::min({color.x, color.y, color.z}), 0.7f);
        }
    }
    // The set drops repeated names, so the sizes match only when no two entries share a clip, even
    // if they are far apart.
    EXPECT_EQ(music.size(), table.size()) << "every range has its own music";
}

}  // namespace
}  // namespace Tarnwick
