#pragma once

#include <string>
#include <string_view>

namespace engine {

// Escapes text for a path segment or query value: its UTF-8 bytes, with a space as "+", ASCII
// letters, digits and ( ) * - . _ ~ as they are, and every other byte as "%" and two lowercase
// hexadecimal digits ("a|b c" becomes "a%7cb+c").
std::string EscapeURL(std::string_view text);

}  // namespace engine
