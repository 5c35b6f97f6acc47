/*
 * Builds the escaped string byte by byte, so a multi-byte UTF-8 character becomes several %
 * groups.
 */
#include "engine/net/EscapeURL.h"

#include <string_view>

namespace engine {

namespace {

bool IsKeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("()*-._~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string EscapeURL(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    // Room for the worst case, three characters per byte.
    escaped.reserve(text.size() * 3);
    for (char byte : text) {
        // Where char is signed, bytes from 0x80 up would be negative and c >> 4 would index before
        // kHex.
        unsigned char c = static_cast<unsigned char>(byte);
        if (c == ' ') {
            escaped += '+';
        } else if (IsKeptAsIs(c)) {
            escaped += byte;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xf];
        }
    }
    return escaped;
}

}  // namespace engine
