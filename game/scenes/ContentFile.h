#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Tarnwick {

// One JSON file of content/, read and checked field by field. Every failure throws a
// ContentError naming the file and the field ("content/account.json: leaderboard.publicCode:
// expected a string").
//
//     ContentFile account("account.json");
//     const nlohmann::json& board = account.Object(account.Root(), "leaderboard");
//     std::string code = account.String(board, "publicCode", "leaderboard.publicCode");
//
// `where` is the field's path as the message shows it.
class ContentFile {
public:
    using Json = nlohmann::json;

    // Reads "content/" + `relative` through the asset reader in force.
    explicit ContentFile(const std::string& relative);
    // The file called `name` in messages ("content/ads.json"), from its text.
    ContentFile(std::string name, std::string_view text);

    const Json& Root() const { return root_; }
    const std::string& Name() const { return name_; }

    const Json& Object(const Json& parent, std::string_view field, std::string_view where) const;
    const Json& Array(const Json& parent, std::string_view field, std::string_view where) const;
    std::string String(const Json& parent, std::string_view field, std::string_view where) const;
    // A whole number, or any number, inside the range ContentRanges gives for `range`
    // ("days[].coins": the path with "[]" for any element).
    int Int(const Json& parent, std::string_view field, std::string_view where,
            std::string_view range) const;
    double Number(const Json& parent, std::string_view field, std::string_view where,
                  std::string_view range) const;
    // A list whose length is inside the range of `range` (ContentRanges, the list's own name).
    const Json& Array(const Json& parent, std::string_view field, std::string_view where,
                      std::string_view range) const;
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    engine::Vec4 Color(const Json& parent, std::string_view field, std::string_view where) const;

    // Throws the ContentError for `where` with `problem`.
    [[noreturn]] void Fail(std::string_view where, std::string_view problem) const;

private:
    const Json& Field(const Json& parent, std::string_view field, std::string_view where) const;

    std::string name_;  // "content/account.json"
    Json root_;
};

}  // namespace Tarnwick
