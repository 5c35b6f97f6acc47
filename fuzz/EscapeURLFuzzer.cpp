// The address escaper (engine::EscapeURL), which puts the player's name into the board's
// request address. The escaped text holds only the characters an address path allows, and
// reading it back gives the name again, byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/EscapeURL.h"
#include "fuzz/Expect.h"

namespace {

bool IsKeptAsIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("()*-._~").find(c) != std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The text `escaped` stands for, as a server decodes it; the property check fails on a form
// EscapeURL must never write (a bare "%", an upper-case or missing hexadecimal digit, a
// character outside the kept ones).
std::string Unescaped(const std::string& escaped) {
    std::string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c == '+') {
            text += ' ';
        } else if (c == '%') {
            fuzz::Expect(i + 2 < escaped.size(), "\"%\" is followed by two digits");
            const int high = HexValue(escaped[i + 1]);
            const int low = HexValue(escaped[i + 2]);
            fuzz::Expect(high >= 0 && low >= 0, "\"%\" is followed by two lowercase hex digits");
            text += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            fuzz::Expect(IsKeptAsIs(c), "only letters, digits and ( ) * - . _ ~ stay as they are");
            text += c;
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string escaped = engine::EscapeURL(name);
    fuzz::Expect(Unescaped(escaped) == name, "the escaped name reads back as the name");
    return 0;
}
