/*
 * Loads one JSON document and hands out its fields as checked values. Construction reads and
 * parses the text and insists on an object at the top. After that, each getter finds its value
 * through Field, tests its type or range, and leaves through Fail, which throws, when a test does
 * not hold. Objects and lists come back as references into the parsed tree, so they must not
 * outlive the ContentFile.
 */
#include "game/scenes/ContentFile.h"

#include <charconv>
#include <cstdint>

#include "engine/core/AssetReader.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/ContentJson.h"
#include "game/scenes/ContentRanges.h"

namespace Tarnwick {

namespace {

std::string ReadContent(const std::string& name) {
    const engine::AssetBytes file = engine::AssetReader::Current().Read(name);
    // The reader's error text becomes the whole message; no file name is added here.
    if (!file.Ok()) {
        throw ContentError(file.error);
    }
    return file.Text();
}

}  // namespace

ContentFile::ContentFile(const std::string& relative)
    : ContentFile("content/" + relative, ReadContent("content/" + relative)) {}

// Parse is given name_, not the moved-from parameter. This relies on name_ being declared before
// root_, since members initialise in declaration order.
ContentFile::ContentFile(std::string name, std::string_view text)
    : name_(std::move(name)), root_(ContentJson::Parse(text, name_)) {
    if (!root_.is_object()) {
        throw ContentError(name_ + ": expected an object at the top");
    }
}

void ContentFile::Fail(std::string_view where, std::string_view problem) const {
    throw ContentError(name_ + ": " + std::string(where) + ": " + std::string(problem));
}

const ContentFile::Json& ContentFile::Field(const Json& parent, std::string_view field,
                                            std::string_view where) const {
    // A field present with the value null counts as found, so it is the caller's type check that
    // rejects it, not "missing".
    const auto found = parent.find(field);
    if (found == parent.end()) {
        Fail(where, "missing");
    }
    return *found;
}

const ContentFile::Json& ContentFile::Object(const Json& parent, std::string_view field,
                                             std::string_view where) const {
    const Json& value = Field(parent, field, where);
    if (!value.is_object()) {
        Fail(where, "expected an object");
    }
    return value;
}

const ContentFile::Json& ContentFile::Array(const Json& parent, std::string_view field,
                                            std::string_view where) const {
    const Json& value = Field(parent, field, where);
    if (!value.is_array()) {
        Fail(where, "expected a list");
    }
    return value;
}

std::string ContentFile::String(const Json& parent, std::string_view field,
                                std::string_view where) const {
    const Json& value = Field(parent, field, where);
    if (!value.is_string()) {
        Fail(where, "expected a string");
    }
    return value.get<std::string>();
}

// Ranges are looked up by name_ and `range`, while `where` only labels the message.
const ContentFile::Json& ContentFile::Array(const Json& parent, std::string_view field,
                                            std::string_view where, std::string_view range) const {
    const Json& list = Array(parent, field, where);
    const std::string fault =
        ContentRanges::SizeFault(ContentRanges::Of(name_, range), list.size());
    if (!fault.empty()) {
        Fail(where, fault);
    }
    return list;
}

int ContentFile::Int(const Json& parent, std::string_view field, std::string_view where,
                     std::string_view range) const {
    const ContentRange& bounds = ContentRanges::Of(name_, range);
    const Json& value = Field(parent, field, where);
    const std::string fault = ContentRanges::Fault(bounds, value);
    // A range not marked whole fails here even for a value like 3, so a fractional number can't
    // reach the cast below and be cut short.
    if (!fault.empty() || !bounds.whole) {
        Fail(where, fault.empty() ? "expected a whole number" : fault);
    }
    return static_cast<int>(value.get<std::int64_t>());
}

double ContentFile::Number(const Json& parent, std::string_view field, std::string_view where,
                           std::string_view range) const {
    const Json& value = Field(parent, field, where);
    const std::string fault = ContentRanges::Fault(ContentRanges::Of(name_, range), value);
    if (!fault.empty()) {
        Fail(where, fault);
    }
    return value.get<double>();
}

engine::Vec4 ContentFile::Color(const Json& parent, std::string_view field,
                                std::string_view where) const {
    const std::string text = String(parent, field, where);
    unsigned value = 0;
    // Parsing must stop exactly at the end of the text: "#12G456" stops at the G and is refused.
    // At most eight digits get this far, which fit in 32 bits.
    const bool hexDigits =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::from_chars(text.data() + 1, text.data() + text.size(), value, 16).ptr ==
            text.data() + text.size();
    if (!hexDigits) {
        Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // Six digits get an opaque alpha: "#FF8000" parses to 0xFF8000 and becomes 0xFF8000FF, giving
    // about (1, 0.5, 0, 1) after the division.
    if (text.size() == 7) {
        value = (value << 8) | 0xff;
    }
    return engine::Vec4((value >> 24) & 0xff, (value >> 16) & 0xff, (value >> 8) & 0xff,
                        value & 0xff) /
           255.0f;
}

}  // namespace Tarnwick
