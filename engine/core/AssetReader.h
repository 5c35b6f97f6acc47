#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One read-only file of the game, read whole: its bytes, or why it could not be read.
struct AssetBytes {
    std::vector<uint8_t> bytes;
    // Empty when the file was read; else one line naming the file and the cause
    // ("content/levels.json: cannot be read (Couldn't open ...)").
    std::string error;

    bool Ok() const { return error.empty(); }
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Where the game's read-only files come from: the sounds, music, textures and fonts under
// "assets/" and the designer's data under "content/". A file is named relative to the root
// of the game's files, with "/" between folders:
//
//     AssetBytes levels = AssetReader::Current().Read("content/levels.json");
//     if (!levels.Ok()) { LogError(levels.error); }
//
// A desktop build reads them from a folder (DesktopAssetReader); a phone reads them from the
// app package. Readers refuse names that could leave the root (IsPlainName).
//
// The program sets the reader in force at start (SetCurrent); until then every read fails with
// a message saying so, and tests set a reader of the source tree.
class AssetReader {
public:
    virtual ~AssetReader() = default;

    // The file `name`, such as "assets/sounds/button.wav".
    virtual AssetBytes Read(std::string_view name) const = 0;

    // Whether `name` stays inside the root: not empty, not absolute, no empty, "." or ".."
    // part and no backslash ("sounds/a.wav" is plain, "../a.wav" and "/a.wav" are not).
    static bool IsPlainName(std::string_view name);

    // The reader in force.
    static const AssetReader& Current();
    // Makes `reader` the reader in force; nullptr clears it. The caller keeps ownership.
    static void SetCurrent(const AssetReader* reader);
};

}  // namespace engine
