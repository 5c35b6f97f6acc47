/*
 * Converts between UTF-8 bytes and code points for UI text, reading bytes that form no valid
 * sequence as U+FFFD instead of failing. Counting and popping both step through the string with
 * the decoder, so they agree on where one character ends and the next begins, even in malformed
 * text.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

uint32_t DecodeUtf8(std::string_view text, std::size_t& index) {
    // The lead byte is read unchecked, so the caller must keep index below text.size().
    auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    uint32_t codepoint = 0;
    // The smallest value that needs this many bytes, which exposes overlong forms: 0xC1 0x81
    // decodes to 0x41, below 0x80, and is refused.
    uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, codepoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codepoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codepoint = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    std::size_t start = index;
    for (int i = 0; i < extra; ++i) {
        if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index]))) {
            // A broken sequence gives back the continuation bytes already taken, so only the lead
            // is consumed and the next call starts right after it.
            index = start;
            return kReplacement;
        }
        // Each byte adds six low bits: 0xE2 0x82 0xAC goes 0x2, 0x82, 0x20AC.
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    if (codepoint < minimum || codepoint > 0x10FFFF || surrogate) {
        return kReplacement;
    }
    return codepoint;
}

void AppendUtf8(std::string& text, uint32_t codepoint) {
    if (codepoint < 0x80) {
        text += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        text += static_cast<char>(0xC0 | (codepoint >> 6));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codepoint >> 12));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codepoint >> 18));
        text += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        DecodeUtf8(text, i);
        ++count;
    }
    return count;
}

void PopUtf8(std::string& text) {
    // Walk forward so that malformed bytes split exactly as DecodeUtf8 splits them.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        last = i;
        DecodeUtf8(text, i);
    }
    text.resize(last);
}

}  // namespace engine
