#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where the program's log lines go: the one place a platform sends them to its system log. The
// desktop's sink is ConsoleLogSink; a phone build installs one that writes to the phone's log
// (Android's __android_log_write), and tests install one that keeps the lines to check them.
class LogSink {
public:
    virtual ~LogSink() = default;
    // One line, without a trailing newline. Called on the thread that logs.
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// One line to the program's log, with its level, through the sink in force.
void Log(LogLevel level, std::string_view line);
void LogDebug(std::string_view line);
void LogInfo(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Makes `sink` the log's sink (not owned; it must outlive its time as the sink). Null restores
// the console sink, the sink a program starts with.
void SetLogSink(LogSink* sink);
// Its name for log lines ("debug", "info", "warning", "error").
const char* LogLevelName(LogLevel level);

}  // namespace engine
