#pragma once

#include "engine/core/Log.h"

namespace engine {

// The desktop's log sink: "tarnwick: LEVEL: line" on standard error, which leaves standard
// output to what the program prints as its result (the bot's level lines, --notifications).
class ConsoleLogSink : public LogSink {
public:
    // The one console sink, in force when no other was set.
    static ConsoleLogSink& Instance();

    void Write(LogLevel level, std::string_view line) override;
};

}  // namespace engine
