#pragma once

#include <string>

namespace engine {

// The shortest decimal text that reads back as exactly `value`, in plain (not scientific)
// notation: "5" for 5, "4.5" for 4.5, "0.1" for 0.1f. The same text on every platform, also
// where the standard library cannot format floating point with std::to_chars (the libc++ of
// emscripten 3.1.6). For numbers a player reads (percentages, seconds), not for 1e300.
std::string ShortestDecimal(double value);
std::string ShortestDecimal(float value);

}  // namespace engine
