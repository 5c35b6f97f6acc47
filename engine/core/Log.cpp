/*
 * Sends each log line to one process-wide sink. The level helpers go through Log, which looks the
 * sink up on each call, so SetLogSink takes effect from the next line.
 */
#include "engine/core/Log.h"

#include "engine/core/ConsoleLogSink.h"

namespace engine {

namespace {

LogSink*& Sink() {
    // Set up on first use, so logging works even during static initialization. The reference
    // returned lets SetLogSink replace the pointer.
    static LogSink* sink = &ConsoleLogSink::Instance();
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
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

void Log(LogLevel level, std::string_view line) {
    Sink()->Write(level, line);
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

void SetLogSink(LogSink* sink) {
    Sink() = sink ? sink : &ConsoleLogSink::Instance();
}

}  // namespace engine
