// Names from the leaderboard server, made safe to show and to log.

#include <gtest/gtest.h>

#include <string>

#include "game/services/BoardName.h"

namespace Tarnwick {
namespace {

// Shown differs from Printable only past 20 characters, where it keeps the first 20 and adds an
// ellipsis. The limit counts characters after cleaning: an omega and 19 letters fill it, though
// they take 21 bytes.
TEST(BoardNameTest, ControlCharactersAndBrokenBytesAreDroppedAndLongNamesCut) {
    const std::string kTwenty = "ABCDEFGHIJKLMNOPQRST";
    const struct {
        // Held as std::string so that a name can contain a zero byte; the row with one passes its
        // length, 8, or the literal would end after "Nul".
        std::string name;
        std::string printable;
        std::string shown;
    } cases[] = {
        {"Ann Lee", "Ann Lee", "Ann Lee"},
        {kTwenty, kTwenty, kTwenty},
        {kTwenty + "U", kTwenty + "U", kTwenty + "\u2026"},
        {std::string(10000, 'x'), std::string(10000, 'x'), std::string(20, 'x') + "\u2026"},
        {"\x1b[31mRed\x1b[0m", "[31mRed[0m", "[31mRed[0m"},
        {"\x1b]0;title\x07"
         "Eve",
         "]0;titleEve", "]0;titleEve"},
        {"Tab\tNew\nLine\rDel\x7f", "TabNewLineDel", "TabNewLineDel"},
        {std::string("Nul\0Byte", 8), "NulByte", "NulByte"},
        {"C1\xc2\x9b"
         "2J",
         "C12J", "C12J"},  // U+009B, the one-character escape
        {"Zo\xc3\xab", "Zo\xc3\xab", "Zo\xc3\xab"},
        {"bad\xff\xc3(\xed\xa0\x80\xc0\xafok", "bad(ok", "bad(ok"},  // not UTF-8
        {"\xce\xa9" + std::string(25, 'a'), "\xce\xa9" + std::string(25, 'a'),
         "\xce\xa9" + std::string(19, 'a') + "\u2026"},  // characters, not bytes
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Traced by the cleaned text, as the raw names hold bytes that would act on a terminal.
        SCOPED_TRACE(c.printable);
        EXPECT_EQ(BoardName::Printable(c.name), c.printable);
        EXPECT_EQ(BoardName::Shown(c.name), c.shown);
    }
}

}  // namespace
}  // namespace Tarnwick
