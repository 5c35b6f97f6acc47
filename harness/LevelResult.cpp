/*
 * Formats a level's result as one line of key=value pairs; snprintf bounds it to the buffer, and
 * 38.46 seconds prints as 38.5.
 */
#include "harness/LevelResult.h"

#include <cstdio>

namespace Tarnwick {

std::string LevelResult::Line() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "level=%d outcome=%s coins=%d body=%d rival=%d revived=%d seconds=%.1f", level,
                  completed ? "completed" : "failed", coins, body, rival, revived ? 1 : 0,
                  static_cast<double>(seconds));
    return line;
}

}  // namespace Tarnwick
