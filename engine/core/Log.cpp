#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    std::fprintf(stderr, "tarnwick: %s: %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

void LogDebug(std::string_view line) {
    Log(LogLevel::Debug, line);
}
void LogInfo(std::string_view line) {
    Log(LogLevel::Info, line);
}
void LogWarning(std::string_view line) {
    Log(LogLevel::Warning, line);
}
void LogError(std::string_view line) {
    Log(LogLevel::Error, line);
}

void SetLogSink(LogSink sink) {
    Sink() = std::move(sink);
}

}  // namespace engine
