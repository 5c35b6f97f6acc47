#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// Drops every log line: a refused input logs why, and millions of such lines would only slow
// the fuzzer down. Sanitizer reports do not go through the log and still show.
class QuietLogSink : public engine::LogSink {
public:
    QuietLogSink() { engine::SetLogSink(this); }
    ~QuietLogSink() override { engine::SetLogSink(nullptr); }

    void Write(engine::LogLevel, std::string_view) override {}
};

}  // namespace fuzz
