/*
 * Writes log lines to standard error through one shared sink.
 */
#include "engine/core/ConsoleLogSink.h"

#include <cstdio>

namespace engine {

ConsoleLogSink& ConsoleLogSink::Instance() {
    static ConsoleLogSink sink;
    return sink;
}

void ConsoleLogSink::Write(LogLevel level, std::string_view line) {
    // The explicit length matters: a string_view need not be null-terminated.
    std::fprintf(stderr, "tarnwick: %s: %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace engine
