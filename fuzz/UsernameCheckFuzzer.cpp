// The leaderboard name check (LeaderboardViewController::IsValidUsername) on any text, against
// the rule it documents, written out by hand: a letter (a character from 'A' to 'z' of the
// ASCII table), then at least one more of those, a vertical bar, a full stop or a whitespace
// character. The inputs stay within libFuzzer's default 4096 bytes: a text of some 20,000
// characters overflows the stack in std::regex's matcher, which only the name field's
// limit of 20 characters keeps from the check.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/Expect.h"
#include "game/ui/LeaderboardViewController.h"

namespace {

bool IsLetter(char c) {
    return c >= 'A' && c <= 'z';
}

bool IsMore(char c) {
    return IsLetter(c) || c == '|' || c == '.' || c == ' ' || c == '\t' || c == '\n' || c == '\v' ||
           c == '\f' || c == '\r';
}

bool FollowsTheRule(const std::string& text) {
    return text.size() >= 2 && IsLetter(text[0]) &&
           std::all_of(text.begin() + 1, text.end(), IsMore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::Expect(Tarnwick::LeaderboardViewController::IsValidUsername(text) == FollowsTheRule(text),
                 "the name check follows its rule");
    return 0;
}
