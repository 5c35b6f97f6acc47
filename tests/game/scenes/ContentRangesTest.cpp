// Every number of content/ has a range: the loaders refuse a value outside it at start, naming
// the file and the field, and content/README.md's tables say the same ranges.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "SourceTree.h"
#include "game/level/LevelTable.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/ContentRanges.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/ServicesSettings.h"
#include "tests/game/services/ScratchContent.h"
#include "tests/support/LogCapture.h"

namespace Tarnwick {
namespace {

using Json = nlohmann::json;

// Strips spaces only, not tabs. Text that is empty or all spaces gives an empty string, because
// the substr is then not evaluated.
std::string Trim(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" ");
    const std::size_t end = text.find_last_not_of(" ");
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// "content/levels.json: minLevel" -> "1 to 2147483647", for every row of a README table whose
// header is "| field | range | ...", under the last "## " heading that names a .json file.
std::map<std::string, std::string> ReadmeRanges() {
    std::ifstream in(std::string(tarnwick_build::kSourceTree) + "/content/README.md");
    std::map<std::string, std::string> ranges;
    std::string line;
    std::string file;
    bool inRangeTable = false;
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start, which makes it a "starts with" test;
        // the same form is used further down.
        if (line.rfind("## ", 0) == 0) {
            const std::size_t json = line.rfind(".json");
            // The name begins after the last space or backtick before ".json". In a heading of "##
            // `levels.json`" the dot is at 10 and the backtick at 3, so 11 characters from 4 are
            // taken: "levels.json".
            const std::size_t start = line.find_last_of(" `", json) + 1;
            // A heading that names no .json file clears the name, so that rows below it are not
            // credited to the file before.
            file =
                json == std::string::npos ? "" : "content/" + line.substr(start, json + 5 - start);
        }
        if (line.rfind("|", 0) != 0) {
            // The first line that is not a table row ends the table, so the next one needs its own
            // "field | range" header to be read.
            inRangeTable = false;
            continue;
        }
        std::vector<std::string> cells;
        // The leading bar is dropped, or the first cell would be an empty one. The closing bar
        // adds no cell, as nothing follows it.
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            cells.push_back(Trim(cell));
        }
        if (cells.size() >= 2 && cells[0] == "field" && cells[1] == "range") {
            inRangeTable = true;
            continue;
        }
        // Skips rows of other tables, rows too short to hold a range, and the dashes under the
        // header.
        if (!inRangeTable || cells.size() < 2 || cells[0].rfind("---", 0) == 0) {
            continue;
        }
        // "`minEnemyLength`, `maxEnemyLength`": every name in backticks.
        for (std::size_t open = cells[0].find('`'); open != std::string::npos;) {
            const std::size_t close = cells[0].find('`', open + 1);
            ranges[file + ": " + cells[0].substr(open + 1, close - open - 1)] = cells[1];
            open = cells[0].find('`', close + 1);
        }
    }
    return ranges;
}

TEST(ContentRangesTest, TheReadmeTablesSayEveryRangeTheLoadersEnforce) {
    std::map<std::string, std::string> table;
    // Builds the same "file: field" keys from the ranges the code declares. The maps are compared
    // whole, so a missing row, a row too many or a different wording fails.
    for (const ContentRange& range : ContentRanges::All()) {
        table[std::string(range.file) + ": " + std::string(range.field)] =
            ContentRanges::Text(range);
    }
    EXPECT_EQ(ReadmeRanges(), table);
}

// The committed content with one value replaced (by JSON pointer), loaded as the game loads
// it at start: the first fault's message, or "" when it loads.
std::string LoadWith(const std::string& file, const std::string& pointer, const Json& value) {
    // Declared before the load and alive until the function returns, so the changed files are
    // there for as long as the loaders read them.
    ScratchContent content;
    Json json = Json::parse(std::ifstream(content.File(file)));
    // The pointer must match the file's layout: a field that does not exist would be added here,
    // not reported.
    json[Json::json_pointer(pointer)] = value;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a loader opens the file.
    std::ofstream(content.File(file), std::ios::trunc) << json.dump();
    // The two loaders report differently: the level table returns false and logs its message,
    // while the services throw a ContentError. Both are turned into one string here.
    if (file == "levels.json") {
        LogCapture log;
        if (LevelTable::Load(LevelTable::kFileName, ObstacleTemplates::Configurations())) {
            return "";
        }
        // A refusal without any message gets a text of its own, as an empty string would read as a
        // successful load.
        return log.Texts().empty() ? "refused silently" : log.Texts().back();
    }
    try {
        // Another type of exception is not caught, so it fails the test instead of passing for a
        // message.
        ServicesSettings::Load();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

TEST(ContentRangesTest, AValueOutsideItsRangeIsRefusedAtStart) {
    // The largest unsigned 64-bit number. Read as a signed one it would be -1, so the message has
    // to show that the value was kept as written.
    const Json kHuge = Json::parse("18446744073709551615");
    // Several values would slip through after a narrowing conversion. 4294967296 is 2^32, which
    // cut to 32 bits is 0, a price inside the range, and 1e39 is too large for a float. So the
    // range has to be checked before converting.
    const struct {
        const char* file;
        const char* pointer;
        // Held as Json so that one table can carry whole numbers, fractions and a string in place
        // of a number.
        Json value;
        const char* message;
    } cases[] = {
        {"levels.json", "/levels/3/maxEnemyLength", 2000000000,
         "content/levels.json: levels[3].maxEnemyLength: expected a whole number from 1 to 250 "
         "(is 2000000000)"},
        {"levels.json", "/levels/0/maxTotalPlatformAmount", 2000000000,
         "content/levels.json: levels[0].maxTotalPlatformAmount: expected a whole number from 1 "
         "to 200 (is 2000000000)"},
        {"levels.json", "/levels/5/maxPlayerMovementSpeed", 2000000000,
         "content/levels.json: levels[5].maxPlayerMovementSpeed: expected a whole number from 5 "
         "to 60 (is 2000000000)"},
        {"levels.json", "/levels/2/maxBoostUpAmount", 1000000000,
         "content/levels.json: levels[2].maxBoostUpAmount: expected a whole number from 0 to 10 "
         "(is 1000000000)"},
        {"levels.json", "/levels/1/maxCoinItemAmount", kHuge,
         "content/levels.json: levels[1].maxCoinItemAmount: expected a whole number from 0 to 30 "
         "(is 18446744073709551615)"},
        {"levels.json", "/levels/1/minLevel", -2,
         "content/levels.json: levels[1].minLevel: expected a whole number from 1 to 2147483647 "
         "(is -2)"},
        {"levels.json", "/levels/4/minPlayerMovementSpeed", 4,
         "content/levels.json: levels[4].minPlayerMovementSpeed: expected a whole number from 5 "
         "to 60 (is 4)"},
        {"levels.json", "/levels/0/listObstacleConfiguration/0/frequency", 1e300,
         "content/levels.json: levels[0].listObstacleConfiguration[0].frequency: expected a "
         "number from 0 to 100 (is 1e+300)"},
        {"levels.json", "/levels/0/pencilDrawColor/2", 1e39,
         "content/levels.json: levels[0].pencilDrawColor: expected a number from 0 to 1"},
        {"daily_rewards.json", "/days/8/coins", 2147483647,
         "content/daily_rewards.json: days[8].coins: expected a whole number from 0 to 100000 "
         "(is 2147483647)"},
        {"daily_rewards.json", "/days/0/day", kHuge,
         "content/daily_rewards.json: days[0].day: expected a whole number from 1 to 9 "
         "(is 18446744073709551615)"},
        {"characters.json", "/characters/2/price", 4294967296,
         "content/characters.json: characters[2].price: expected a whole number from 0 to "
         "1000000 (is 4294967296)"},
        {"characters.json", "/characters/1/pattern/count", 100000,
         "content/characters.json: characters[1].pattern.count: expected a whole number from 1 "
         "to 64 (is 100000)"},
        {"ads.json", "/interstitials/0/every", -1,
         "content/ads.json: interstitials[0].every: expected a whole number from 0 to 1000 "
         "(is -1)"},
        {"ads.json", "/rewarded/coinsDelay", 1e9,
         "content/ads.json: rewarded.coinsDelay: expected a number from 0 to 60 (is 1000000000.0)"},
        {"ads.json", "/unityAds/simulation/videoSeconds", 0,
         "content/ads.json: unityAds.simulation.videoSeconds: expected a number from 1 to 60 "
         "(is 0)"},
        {"ads.json", "/banner/delay", "soon", "content/ads.json: banner.delay: expected a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Only the start of the message is compared, so a case may leave out its end, as the
        // colour and the "soon" cases do. The second load runs only on a failure, to print the
        // full text.
        EXPECT_EQ(LoadWith(c.file, c.pointer, c.value).rfind(c.message, 0), 0u)
            << LoadWith(c.file, c.pointer, c.value);
    }
}

// Ranges include both ends. In the level cases a max field is raised or a min field lowered, so
// that a pair does not cross and fail for another reason.
TEST(ContentRangesTest, TheEndsOfARangeAreAccepted) {
    const struct {
        const char* file;
        const char* pointer;
        Json value;
    } cases[] = {
        {"levels.json", "/levels/11/maxEnemyLength", 250},
        {"levels.json", "/levels/11/maxTotalPlatformAmount", 200},
        {"levels.json", "/levels/0/minPlayerSteeringSpeed", 0},
        {"daily_rewards.json", "/days/8/coins", 100000},
        {"daily_rewards.json", "/days/0/coins", 0},
        {"characters.json", "/characters/7/price", 1000000},
        {"ads.json", "/admob/simulation/fillRate", 1},
    };
    for (const auto& c : cases) {
        // An empty string is what LoadWith returns for a successful load; on a failure the
        // loader's own message is printed.
        EXPECT_EQ(LoadWith(c.file, c.pointer, c.value), "") << c.pointer;
    }
}

// A syntax error in the level table names the entry and the field it broke, and its place.
TEST(ContentRangesTest, ASyntaxErrorInTheLevelTableNamesTheEntryAndField) {
    ScratchContent content;
    std::ifstream in(content.File("levels.json"));
    // Works on the raw text, since a JSON library can write only valid JSON and the broken literal
    // has to be put in by hand.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string field = "\"maxEnemyLength\": 5,";
    // Guards the replace below, which would throw if the text were not found. The first match is
    // the one changed, and it has to belong to the first level for the expected message to hold.
    ASSERT_NE(text.find(field), std::string::npos);
    text.replace(text.find(field), field.size(), "\"maxEnemyLength\": 5x,");
    std::ofstream(content.File("levels.json"), std::ios::trunc) << text;
    LogCapture log;
    EXPECT_FALSE(LevelTable::Load(LevelTable::kFileName, ObstacleTemplates::Configurations()));
    // One fault gives one message; follow-up complaints about the same entry would fail here.
    ASSERT_EQ(log.Texts().size(), 1u);
    // The line and column come from the layout of the committed levels.json, so adding a line
    // above this field there means changing them here too.
    EXPECT_EQ(log.Texts()[0].rfind("content/levels.json: levels[0].maxEnemyLength: not valid JSON "
                                   "at line 15, column 26 (invalid literal)",
                                   0),
              0u)
        << log.Texts()[0];
}

// A skin's name is the key of its unlock flag, and a new player starts with the first skin.
TEST(ContentRangesTest, ARosterNeedsDistinctNamesAndAFreeFirstSkin) {
    // The later of the two entries is reported, with the earlier one named as the owner:
    // characters[1] already has "Mint".
    EXPECT_EQ(LoadWith("characters.json", "/characters/3/name", "Mint"),
              "content/characters.json: characters[3].name: \"Mint\" is also the name of "
              "characters[1]: they would share one unlock flag");
    // Price 50 lies inside the range for prices, so this refusal comes from the rule about the
    // first skin and not from the range check.
    EXPECT_EQ(LoadWith("characters.json", "/characters/0/price", 50),
              "content/characters.json: characters[0].price: the first skin must be free (0), so "
              "a new player has one");
    // The free price is required of the first skin but not reserved for it.
    EXPECT_EQ(LoadWith("characters.json", "/characters/1/price", 0), "")
        << "a later skin may be free too";
}

}  // namespace
}  // namespace Tarnwick
