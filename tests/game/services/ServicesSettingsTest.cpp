// The services' content: the committed files load, and a fault in any of them stops the game
// with a message naming the file and the field, never a secret.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "game/scenes/ContentError.h"
#include "game/scenes/ServicesSettings.h"
#include "tests/game/services/ScratchContent.h"
#include "tests/support/LogCapture.h"

namespace Tarnwick {
namespace {

using Json = nlohmann::json;

// The parser throws on a file that is absent or malformed, so a caller does not go on with an
// empty document.
Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

// A copy of the committed content, to break.
class ContentCopy : public ScratchContent {
public:
    // Rewrites one file with `change` applied, then loads; the error message, or "" if none.
    template <class Change>
    std::string LoadWith(const char* file, Change change) {
        // The reading stream is closed when ReadJson returns, before the same file is opened again
        // for writing.
        Json json = ReadJson(File(file));
        change(json);
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // written before Load reads the file.
        std::ofstream(File(file), std::ios::trunc) << json.dump();
        try {
            // Load meets the changed file because the base class made its own reader the current
            // one. An exception of another type is not caught here and fails the test.
            ServicesSettings::Load();
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }
};

// Makes no ContentCopy, so it loads through the reader that is already current.
TEST(ServicesSettingsTest, TheCommittedContentLoadsWithNoBoardConfigured) {
    const ServicesSettings settings = ServicesSettings::Load();
    EXPECT_EQ(settings.leaderboardBaseAddress, "") << "a new player talks to no server";
    // An exact count: adding or removing an effect clip means changing this number too.
    EXPECT_EQ(settings.effectClips.size(), 14u);
    EXPECT_FALSE(settings.characterConfigurations.empty());
    EXPECT_FALSE(settings.dailyRewardConfigurations.empty());
}

// Each case makes one change to otherwise good content, so the message can be tied to that change.
// The expected text is only the beginning of the message and may stop in the middle of a sentence.
TEST(ServicesSettingsTest, EachFaultNamesItsFileAndField) {
    struct Case {
        const char* file;
        std::function<void(Json&)> change;
        const char* message;
    };
    // Several values sit just outside a limit: day 10 where 1 to 9 is taken, and an empty list
    // where at least one entry is needed. The upper-case public code has the required 24
    // characters, so only its letters are at fault. The path with ".." leads to a file that
    // exists, so it is refused for leaving assets/, while none.png stays inside assets/ and fails
    // only when it is read.
    const Case cases[] = {
        {"account.json", [](Json& j) { j["leaderboard"]["baseAddress"] = "ftp://x/lb/"; },
         "content/account.json: leaderboard.baseAddress: expected empty"},
        {"account.json", [](Json& j) { j["leaderboard"]["privateCode"] = "short/../x"; },
         "content/account.json: leaderboard.privateCode: expected 44 letters or digits"},
        {"account.json",
         [](Json& j) { j["leaderboard"]["publicCode"] = "ABCDEF0123456789ABCDEF01"; },
         "content/account.json: leaderboard.publicCode: expected 24 lowercase"},
        {"account.json", [](Json& j) { j["leaderboard"].erase("publicCode"); },
         "content/account.json: leaderboard.publicCode: missing"},
        {"account.json", [](Json& j) { j["store"]["appUrl"] = 5; },
         "content/account.json: store.appUrl: expected a string"},
        {"daily_rewards.json", [](Json& j) { j["days"][2]["coins"] = -5; },
         "content/daily_rewards.json: days[2].coins: expected a whole number from 0 to 100000 (is "
         "-5)"},
        {"daily_rewards.json", [](Json& j) { j["days"][0]["day"] = 10; },
         "content/daily_rewards.json: days[0].day: expected a whole number from 1 to 9 (is 10)"},
        {"daily_rewards.json", [](Json& j) { j["days"] = Json::array(); },
         "content/daily_rewards.json: days: expected 1 to 9 entries (is 0)"},
        {"characters.json", [](Json& j) { j["characters"][1]["name"] = "TARNWICK_TOTAL_COINS"; },
         "content/characters.json: characters[1].name: \"TARNWICK_TOTAL_COINS\" is a stored"},
        {"characters.json", [](Json& j) { j["characters"][0]["lockedColor"] = "#12345"; },
         "content/characters.json: characters[0].lockedColor: expected a colour"},
        {"characters.json", [](Json& j) { j["characters"][3]["price"] = 1.5; },
         "content/characters.json: characters[3].price: expected a whole number"},
        {"characters.json",
         [](Json& j) { j["characters"][2]["bodyTexture"] = "../content/characters.json"; },
         "content/characters.json: characters[2].bodyTexture: expected a path inside assets/"},
        {"characters.json",
         [](Json& j) { j["characters"][2]["bodyTexture"] = "textures/skins/none.png"; },
         "content/characters.json: characters[2].bodyTexture: cannot read"},
    };
    // The codes come from the tree's own file because a case may have replaced or erased them in
    // its copy.
    const Json account = ReadJson(ScratchContent::Original("account.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Made anew for each case, so one change does not carry over into the next.
        ContentCopy content;
        const std::string message = content.LoadWith(c.file, c.change);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. If Load threw nothing, the message is empty and the check fails.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        for (const char* code : {"privateCode", "publicCode"}) {
            EXPECT_EQ(message.find(account["leaderboard"][code].get<std::string>()),
                      std::string::npos);
        }
    }
}

// The private code travels in every request address: plain http only to this machine.
TEST(ServicesSettingsTest, LeaderboardAddressesTakePlainHttpOnlyToThisMachine) {
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"", true},
        {"http://127.0.0.1:8642/lb/", true},
        {"http://localhost:8642/lb/", true},
        {"http://LOCALHOST/lb/", true},
        {"http://[::1]:8642/lb/", true},
        {"https://board.example.org/lb/", true},
        {"https://board.example.org:8443/lb/", true},
        {"http://board.example.org/lb/", false},
        {"http://127.0.0.2/lb/", false},
        {"http://127.0.0.1.example.org/lb/", false},
        {"http://127.0.0.1@board.example.org/lb/", false},
        {"https://user@board.example.org/lb/", false},
        {"http://127.0.0.1:8642/lb", false},
        {"ftp://127.0.0.1/lb/", false},
        {"https:///lb/", false},
        {"127.0.0.1:8642/lb/", false},
    };
    for (const auto& c : cases) {
        // An empty fault text means that the address is accepted.
        EXPECT_EQ(ServicesSettings::LeaderboardAddressFault(c.address).empty(), c.accepted)
            << c.address;
    }
    // Sends one refused address through a file as well, to show that Load applies the rule and
    // names the field.
    ContentCopy content;
    const std::string message = content.LoadWith("account.json", [](Json& j) {
        j["leaderboard"]["baseAddress"] = "http://board.example.org/lb/";
    });
    EXPECT_EQ(message.rfind("content/account.json: leaderboard.baseAddress: expected empty", 0), 0u)
        << message;
}

TEST(ServicesSettingsTest, AFileThatIsNotJsonIsNamed) {
    ContentCopy content;
    // An object key without quotes is already a syntax error, and the text also ends before the
    // object is closed.
    std::ofstream(content.File("daily_rewards.json"), std::ios::trunc) << "{ days: ";
    try {
        ServicesSettings::Load();
        // Reached only when Load returns normally, which would mean that the broken file was
        // accepted.
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("content/daily_rewards.json: not valid JSON", 0),
                  0u);
    }
}

// Binary mode keeps the bytes as they are on disk, with no line ending translated, so the edits
// below apply to the exact text.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether `text` holds any 8 characters in a row of `secret`.
bool ShowsPartOf(const std::string& text, const std::string& secret) {
    // Adding 8 to the index, and not subtracting it from the size, avoids unsigned wrap-around. A
    // 44-character code gives 37 windows, from index 0 to 36; a secret shorter than 8 characters
    // gives none, and the result is false.
    for (std::size_t i = 0; i + 8 <= secret.size(); ++i) {
        if (text.find(secret.substr(i, 8)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The JSON library's own message repeats the last text it read, which in a damaged code is the
// code: the message names the place and the field, and the log holds no part of either code.
TEST(ServicesSettingsTest, ASyntaxErrorInsideACodeNamesThePlaceNotTheCode) {
    const Json account = ReadJson(ScratchContent::Original("account.json"));
    const std::string privateCode = account["leaderboard"]["privateCode"];
    const std::string publicCode = account["leaderboard"]["publicCode"];
    const std::string original = ReadText(ScratchContent::Original("account.json"));
    // The cases edit the file as text and rely on this layout: the private code followed by a
    // comma and a line end, the public code by a line end alone. If the file is laid out
    // differently, the test stops here and not in a replace at a position that was not found.
    ASSERT_NE(original.find("\"" + privateCode + "\",\n"), std::string::npos);
    ASSERT_NE(original.find("\"" + publicCode + "\"\n"), std::string::npos);
    // Half of the 44 characters, so damage placed after it falls in the middle of the code.
    const std::string half = privateCode.substr(0, 22);
    const struct {
        const char* damage;
        std::string from;
        std::string to;
        const char* message;
    } cases[] = {
        {"the quote after the private code dropped", privateCode + "\",", privateCode + ",",
         "content/account.json: leaderboard.privateCode: not valid JSON at line 4, column "},
        {"the quote after the public code dropped", publicCode + "\"\n", publicCode + "\n",
         "content/account.json: leaderboard.publicCode: not valid JSON at line 5, column "},
        {"the quote before the private code dropped", "\"" + privateCode, privateCode,
         "content/account.json: leaderboard.privateCode: not valid JSON at line 4, column 20"},
        {"a bad escape inside the private code", half, half + "\\q",
         "content/account.json: leaderboard.privateCode: not valid JSON at line 4, column "},
        {"a bad \\u escape inside the public code", publicCode.substr(0, 12),
         publicCode.substr(0, 12) + "\\u12g4", "content/account.json: leaderboard.publicCode: "},
        {"a tab inside the private code", half, half + "\t",
         "content/account.json: leaderboard.privateCode: not valid JSON at line 4, column 43"},
        {"a line break inside the public code", publicCode.substr(0, 5),
         publicCode.substr(0, 5) + "\n", "content/account.json: leaderboard.publicCode: "},
        {"a byte that is not UTF-8 inside the private code", half, half + "\xff",
         "content/account.json: leaderboard.privateCode: not valid JSON at line 4, column 43"},
        {"a comma dropped after the private code", privateCode + "\",", privateCode + "\"",
         "content/account.json: leaderboard.privateCode: not valid JSON at line 5, column 16 "
         "(unexpected string literal; expected '}')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        ContentCopy content;
        // Each case damages its own copy of the text, so the original stays whole for the next.
        std::string text = original;
        // Replaces the first match only; an insertion is written as the found text followed by the
        // extra characters.
        text.replace(text.find(c.from), c.from.size(), c.to);
        // Written in binary so that the lone 0xff byte and the added line break reach the file
        // unchanged.
        std::ofstream(content.File("account.json"), std::ios::trunc | std::ios::binary) << text;
        // Set up before Load, so that what loading logs is there to be searched.
        LogCapture log;
        std::string message;
        try {
            ServicesSettings::Load();
        } catch (const ContentError& error) {
            message = error.what();
        }
        // The message stays empty when nothing is thrown, so damaged text that loads fails here.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        std::string logged;
        for (const std::string& line : log.Texts()) {
            // The line end keeps the tail of one entry and the head of the next from joining into
            // a run that neither contains.
            logged += line + "\n";
        }
        // Both codes are searched for in every case, whichever of them was damaged, since an error
        // text could quote its surroundings.
        for (const std::string& code : {privateCode, publicCode}) {
            EXPECT_FALSE(ShowsPartOf(message, code)) << message;
            EXPECT_FALSE(ShowsPartOf(logged, code)) << logged;
        }
    }
}

}  // namespace
}  // namespace Tarnwick
