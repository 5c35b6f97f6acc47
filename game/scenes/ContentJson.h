#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Tarnwick {

// Parses the text of one content file. On a syntax error it throws a ContentError that names
// the file, the field being read, the line and column and the kind of fault:
//
//   content/account.json: leaderboard.privateCode: not valid JSON at line 4, column 62
//   (invalid string: control character U+000A (LF) must be escaped to \u000A or \n)
//
// The message never quotes the file's text: the JSON library's own message repeats the last
// token it read, which inside a damaged secret ("leaderboard.privateCode") is the secret.
class ContentJson {
public:
    static nlohmann::json Parse(std::string_view text, const std::string& fileName);
};

}  // namespace Tarnwick
