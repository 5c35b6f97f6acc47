#include "game/services/BoardName.h"

#include <cstdint>

#include "engine/ui/Utf8.h"

namespace Tarnwick {

namespace {

// The one well-formed spelling of U+FFFD, which DecodeUtf8 also answers for malformed bytes.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsControl(uint32_t codepoint) {
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint <= 0x9F);
}

// Printable characters of `name`, at most `limit` of them; `cut` tells whether any were left.
std::string Keep(std::string_view name, std::size_t limit, bool& cut) {
    std::string kept;
    std::size_t characters = 0;
    cut = false;
    std::size_t at = 0;
    while (at < name.size()) {
        const std::size_t start = at;
        const uint32_t codepoint = engine::DecodeUtf8(name, at);
        const std::string_view bytes = name.substr(start, at - start);
        const bool malformed = codepoint == 0xFFFD && bytes != kReplacementCharacter;
        if (malformed || IsControl(codepoint)) {
            continue;
        }
        if (characters == limit) {
            cut = true;
            break;
        }
        kept.append(bytes);
        ++characters;
    }
    return kept;
}

}  // namespace

std::string BoardName::Printable(std::string_view name) {
    bool cut = false;
    return Keep(name, name.size(), cut);
}

std::string BoardName::Shown(std::string_view name) {
    bool cut = false;
    std::string shown = Keep(name, kShownLength, cut);
    return cut ? shown + "\u2026" : shown;
}

}  // namespace Tarnwick
