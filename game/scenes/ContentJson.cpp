#include "game/scenes/ContentJson.h"

#include <algorithm>
#include <vector>

#include "game/scenes/ContentError.h"

namespace Tarnwick {

namespace {

using Json = nlohmann::json;

// Follows the parse to know which field it is in when it fails; builds nothing.
class FieldTracker : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        frames_.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        frames_.back().key = name;
        return true;
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override {
        frames_.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override { return End(); }
    bool parse_error(std::size_t byte, const std::string&,
                     const nlohmann::detail::exception& error) override {
        byte_ = byte;
        reason_ = error.what();
        return false;
    }

    std::size_t Byte() const { return byte_; }
    const std::string& Reason() const { return reason_; }

    // "leaderboard.privateCode", "levels[3].minLevel"; empty at the top.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;  // of the element being read, in an array
        std::string key;    // of the member being read, in an object
    };

    bool Value() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
        return true;
    }
    bool End() {
        frames_.pop_back();
        return Value();
    }

    std::vector<Frame> frames_;
    std::size_t byte_ = 0;
    std::string reason_;
};

// The library's description of the fault without what it read. Its message runs
// "... parse error at line 4, column 62: syntax error while parsing value - <fault>" and then,
// for a token it could not read, "; last read: '<the text>'; expected ..."; only <fault> is
// kept. Without a "last read" the rest names token kinds only ("unexpected string literal;
// expected '}'").
std::string FaultWithoutText(const std::string& message) {
    const std::size_t start = message.find(" - ");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = std::min(message.find("; last read"), message.size());
    return end > start + 3 ? " (" + message.substr(start + 3, end - start - 3) + ")" : "";
}

// Line and column (both from 1) of the 1-based byte `byte` of `text`.
std::string Position(std::string_view text, std::size_t byte) {
    const std::size_t offset = byte == 0 ? 0 : std::min(byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

Json ContentJson::Parse(std::string_view text, const std::string& fileName) {
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_discarded()) {
        return root;
    }
    FieldTracker tracker;
    Json::sax_parse(text, &tracker);
    const std::string path = tracker.Path();
    throw ContentError(fileName + ": " + (path.empty() ? "" : path + ": ") + "not valid JSON at " +
                       Position(text, tracker.Byte()) + FaultWithoutText(tracker.Reason()));
}

}  // namespace Tarnwick
