/*
 * Prints a number with one more decimal each try until the text parses back to the same value:
 * 0.1f fails as "0" and stops at "0.1".
 */
#include "engine/core/DecimalText.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The fewest decimals that read back as `value`; `Read` parses in the value's own precision.
template <typename Number, typename Read>
std::string Shortest(Number value, Read read) {
    std::string text;
    for (int decimals = 0; decimals <= 40; ++decimals) {
        const int size = std::snprintf(nullptr, 0, "%.*f", decimals, static_cast<double>(value));
        // One char more for the terminating zero snprintf writes; the second resize drops it.
        text.resize(static_cast<std::size_t>(size) + 1);
        std::snprintf(text.data(), text.size(), "%.*f", decimals, static_cast<double>(value));
        text.resize(static_cast<std::size_t>(size));
        if (read(text.c_str()) == value) {
            break;
        }
    }
    // After 40 decimals the last text stands even if inexact: 1e-50 gives only zeros.
    return text;
}

}  // namespace

std::string ShortestDecimal(double value) {
    return Shortest(value, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string ShortestDecimal(float value) {
    return Shortest(value, [](const char* text) { return std::strtof(text, nullptr); });
}

}  // namespace engine
