#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Keeps the lines logged while it lives (it is the log's sink meanwhile), for tests that check
// what was logged.
class LogCapture : public engine::LogSink {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() { engine::SetLogSink(this); }
    ~LogCapture() override { engine::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(engine::LogLevel level, std::string_view text) override {
        lines.push_back({level, std::string(text)});
    }

    // The texts of every line.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines) {
            texts.push_back(line.text);
        }
        return texts;
    }
    // The texts of the lines at `level`.
    std::vector<std::string> Texts(engine::LogLevel level) const {
        std::vector<std::string> texts;
        for (const Line& line : lines) {
            if (line.level == level) {
                texts.push_back(line.text);
            }
        }
        return texts;
    }

    std::vector<Line> lines;
};
