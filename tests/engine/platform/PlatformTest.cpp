/*
 * Checks that Platform::OpenURL passes a non-empty address to the handler and returns the
 * handler's answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

using engine::Platform;

namespace {

TEST(PlatformTest, OpenUrlGoesToTheHandlerWhenOneIsSet) {
    std::vector<std::string> opened;
    Platform::SetUrlHandler([&](const std::string& address) {
        opened.push_back(address);
        return address.starts_with("https://");
    });
    EXPECT_TRUE(Platform::OpenURL("https://example.com/app?id=1"));
    EXPECT_FALSE(Platform::OpenURL("ftp://nowhere"));
    EXPECT_FALSE(Platform::OpenURL("")) << "nothing to open";
    // The handler holds a reference to opened, so it is removed before that vector goes away.
    Platform::SetUrlHandler({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/app?id=1", "ftp://nowhere"}));
}

}  // namespace
