#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace Tarnwick {

// The range of one number of content/: a value the game accepts, or the number of entries a
// list may hold. `field` is the field's path with "[]" for any element ("days[].coins"); a
// list's own name ("days") stands for its length.
struct ContentRange {
    std::string_view file;  // "content/daily_rewards.json"
    std::string_view field;
    double min;
    double max;
    bool whole;  // whole numbers only
};

// Every range of content/, in one table that the loaders check against and that the tables of
// content/README.md repeat (a test compares the two). Each range is chosen so that no value
// inside it can exhaust memory, make a level that never ends or overflow a sum: the wallet
// saturates, and a level's length, speeds, gates and rival stay within what plays.
class ContentRanges {
public:
    static std::span<const ContentRange> All();
    // The range of `field` in `file`; a field without one is a fault of the code (logic_error).
    static const ContentRange& Of(std::string_view file, std::string_view field);
    // "1 to 60", as content/README.md writes it.
    static std::string Text(const ContentRange& range);
    // What is wrong with `value` for `range`, or empty when it is inside:
    // "expected a whole number from 1 to 60 (is 2000000000)". Exact for any JSON number,
    // however large, and never converts one that does not fit.
    static std::string Fault(const ContentRange& range, const nlohmann::json& value);
    // The same for a list of `size` entries: "expected 1 to 9 entries (is 12)".
    static std::string SizeFault(const ContentRange& range, std::size_t size);
};

}  // namespace Tarnwick
