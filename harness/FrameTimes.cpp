#include "harness/FrameTimes.h"

#include <locale>
#include <sstream>
#include <string_view>

namespace Tarnwick {

namespace {

// A plain decimal number of seconds ("0.05", "1e-2"); false for anything else, "inf" and "nan"
// included.
bool ReadSeconds(std::string_view field, double* seconds) {
    if (field.empty() || field.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return false;
    }
    // A stream in the classic locale rather than std::from_chars, which the browser build's
    // standard library has only for integers.
    std::istringstream stream{std::string(field)};
    stream.imbue(std::locale::classic());
    stream >> *seconds;
    return !stream.fail() && stream.peek() == std::char_traits<char>::eof();
}

}  // namespace

FrameTimes::FrameTimes(double shortest, double longest, uint64_t seed)
    : shortest_(shortest), longest_(longest), random_(seed) {}

std::string FrameTimes::Parse(const std::string& text, uint64_t seed, FrameTimes* times) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return "give two numbers of seconds, MIN:MAX (e.g. 0.05:0.33)";
    }
    const std::string_view view(text);
    double shortest = 0.0;
    double longest = 0.0;
    for (const auto& [field, value] : {std::pair{view.substr(0, colon), &shortest},
                                       std::pair{view.substr(colon + 1), &longest}}) {
        if (!ReadSeconds(field, value)) {
            return "\"" + std::string(field) + "\" is not a number of seconds";
        }
    }
    if (!(shortest > 0.0 && shortest <= longest && longest <= kLongest)) {
        return "the lengths must keep 0 < MIN <= MAX <= 1/3 s (the longest frame the engine "
               "plays), not " +
               text;
    }
    *times = FrameTimes(shortest, longest, seed);
    return "";
}

double FrameTimes::Next() {
    if (shortest_ == longest_) {
        return shortest_;
    }
    return std::uniform_real_distribution<double>(shortest_, longest_)(random_);
}

}  // namespace Tarnwick
