#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The code point starting at `text[index]`; moves `index` past it. Malformed bytes read as
// U+FFFD, one byte at a time.
uint32_t DecodeUtf8(std::string_view text, std::size_t& index);
// Appends the UTF-8 form of `codepoint`.
void AppendUtf8(std::string& text, uint32_t codepoint);
// The number of code points in `text`.
std::size_t Utf8Length(std::string_view text);
// Removes the last code point (no-op on an empty string).
void PopUtf8(std::string& text);

}  // namespace engine
