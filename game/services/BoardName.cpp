#include "game/services/BoardName.h"

#include <cstdint>

namespace Tarnwick {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (overlong forms,
// surrogates and values above U+10FFFF are not), 0 when there is none; `codepoint` is its value.
std::size_t SequenceLength(std::string_view text, uint32_t& codepoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    uint32_t min = 0;
    if (lead < 0x80) {
        codepoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codepoint = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codepoint = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codepoint = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codepoint = (codepoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    return codepoint < min || codepoint > 0x10FFFF || surrogate ? 0 : length;
}

bool IsControl(uint32_t codepoint) {
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint <= 0x9F);
}

// Printable characters of `name`, at most `limit` of them; `cut` tells whether any were left.
std::string Keep(std::string_view name, std::size_t limit, bool& cut) {
    std::string kept;
    std::size_t characters = 0;
    cut = false;
    while (!name.empty()) {
        uint32_t codepoint = 0;
        const std::size_t length = SequenceLength(name, codepoint);
        if (length == 0) {
            name.remove_prefix(1);
            continue;
        }
        if (!IsControl(codepoint)) {
            if (characters == limit) {
                cut = true;
                break;
            }
            kept.append(name.substr(0, length));
            ++characters;
        }
        name.remove_prefix(length);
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
