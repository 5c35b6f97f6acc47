// Names of the game's files, and what reading gives before a reader is set up.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/AssetReader.h"

using engine::AssetReader;

namespace {

// A name and whether it should be accepted as plain.
struct NameCase {
    const char* name;
    bool plain;
};

TEST(AssetReaderTest, OnlyNamesInsideTheRootArePlain) {
    // A plain name is relative, uses forward slashes and has no empty, "." or ".." segment.
    // "..hidden" passes because only a whole ".." segment is refused, while "assets/" fails on its
    // empty last one.
    const NameCase cases[] = {
        {"content/levels.json", true},
        {"assets/sounds/button.wav", true},
        {"a", true},
        {"assets/..hidden/x", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"assets/../../secret", false},
        {"assets//x.wav", false},
        {"./assets/x.wav", false},
        {"assets/", false},
        {"assets\\..\\x", false},
        {"assets/sounds/..", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(AssetReader::IsPlainName(c.name), c.plain) << '"' << c.name << '"';
    }
}

TEST(AssetReaderTest, WithoutAReaderEveryReadFailsSayingSo) {
    // With null set, Current() still returns a reader whose reads fail with a message, so callers
    // need no null check.
    AssetReader::SetCurrent(nullptr);
    const engine::AssetBytes asset = AssetReader::Current().Read("content/levels.json");
    EXPECT_FALSE(asset.Ok());
    EXPECT_TRUE(asset.bytes.empty());
    EXPECT_EQ(asset.error, "content/levels.json: cannot be read (no asset reader was set up)");
}

}  // namespace
