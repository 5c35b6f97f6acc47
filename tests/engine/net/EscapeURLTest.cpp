/*
 * Checks the escaping of text for a URL, one named case at a time. A space becomes a plus sign,
 * letters, digits and a few marks stay, and other bytes become a percent sign with two lower-case
 * hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/EscapeURL.h"

using engine::EscapeURL;

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class EscapeURLTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeURLTest, Escapes) {
    EXPECT_EQ(EscapeURL(GetParam().text), GetParam().escaped);
}

// The NUL case gives its length, as the literal would otherwise end at the NUL. Case names use
// only letters, as test names can't hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeURLTest,
    ::testing::Values(EscapeCase{"Empty", "", ""}, EscapeCase{"Space", "Pen Master", "Pen+Master"},
                      EscapeCase{"Bar", "a|b", "a%7cb"},
                      EscapeCase{"NonAscii", "Ren\xc3\xa9", "Ren%c3%a9"},
                      EscapeCase{"Emoji", "\xf0\x9f\x96\x8a", "%f0%9f%96%8a"},
                      EscapeCase{"KeptAsIs", "AZaz09()*-._~", "AZaz09()*-._~"},
                      EscapeCase{"Reserved", "/?#[]@!$&'+,;=%:",
                                 "%2f%3f%23%5b%5d%40%21%24%26%27%2b%2c%3b%3d%25%3a"},
                      EscapeCase{"ControlAndNul", std::string("a\0\n\x7f", 4), "a%00%0a%7f"},
                      EscapeCase{"PlusAndQuote", "\"+\"", "%22%2b%22"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
