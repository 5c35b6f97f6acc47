// Sharing: the screenshot is the frame as drawn at the end of the frame, written as a PNG to
// the cache folder once it is needed (shared, or the manager gone), and the share
// sheet gets it with the subject and the challenge text.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/services/ShareManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarnwick {
namespace {

// Adds a recorder for opened addresses and an optional renderer to the services fixture. The
// services are already running when a test body begins.
class ShareManagerTest : public ServicesFixture {
protected:
    ShareManagerTest() {
        // Returning true reports the address as opened, while the test only records it. The
        // handler is in place before the services start.
        engine::Platform::SetUrlHandler([this](const std::string& address) {
            opened_.push_back(address);
            return true;
        });
        StartServices();
    }
    // Runs before the base destructor, while the engine still exists. The renderer is destroyed
    // ahead of the base class's harness, so it must leave the engine first or the engine would be
    // left with a system that is gone. Clearing the handler drops its captured pointer to this
    // fixture.
    ~ShareManagerTest() override {
        engine::Platform::SetUrlHandler({});
        if (renderer_) {
            harness_.GetEngine().RemoveSystem(*renderer_);
        }
    }

    ShareManager& Share() { return *Services().ShareManager(); }

    // Called only by the tests that need a drawn frame; the text tests run without a renderer.
    void AddRenderer() {
        renderer_ =
            std::make_unique<engine::Renderer>(std::make_unique<engine::HeadlessRenderBackend>());
        harness_.GetEngine().AddSystem(*renderer_);
    }

    // Gives an empty string when the share sheet has written no text file.
    std::string SharedText() {
        std::ifstream in(shareSheet_.Folder() / engine::DesktopShareSheet::kTextFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> opened_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(ShareManagerTest, ShareTextIsTheChallengeASpaceAndTheStoreAddress) {
    EXPECT_EQ(Share().shareText, "Can you beat my score!!!");
    EXPECT_EQ(Share().AppUrl(), Settings().appUrl);
    // Without this, two empty addresses would satisfy the comparison above.
    ASSERT_FALSE(Share().AppUrl().empty());
}

TEST_F(ShareManagerTest, BeforeAnyScreenshotTheTextIsSharedAlone) {
    Share().NativeShare();
    // The expected file is the subject, a blank line, then the challenge, one space and the
    // address.
    EXPECT_EQ(SharedText(), "Share With\n\nCan you beat my score!!! " + Settings().appUrl + "\n");
    EXPECT_FALSE(std::filesystem::exists(shareSheet_.Folder() / "Screenshot.png"));
    // Comparing the whole list also shows that the folder was opened exactly once and nothing else
    // was.
    EXPECT_EQ(opened_, std::vector<std::string>{shareSheet_.Folder().string()});
}

// Follows one picture through its stages: requested, held in memory after the frame, written when
// shared, and copied to the share folder.
TEST_F(ShareManagerTest, TheScreenshotIsTheDrawnFrameAndTravelsWithTheShare) {
    AddRenderer();
    Share().CreateScreenshot();
    const std::string path = Share().ScreenshotFilePath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "Screenshot.png");
    EXPECT_FALSE(Share().HasScreenshot()) << "taken at the end of the frame";
    harness_.Step();
    EXPECT_TRUE(Share().HasScreenshot());
    EXPECT_FALSE(std::filesystem::exists(path)) << "encoded only when needed";

    Share().NativeShare();
    const std::optional<engine::Image> picture = engine::Image::ReadPng(path);
    // An assertion and not an expectation, because the lines below dereference the picture.
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), engine::Screen::Width());
    EXPECT_EQ(picture->Height(), engine::Screen::Height());
    const auto shared = engine::Image::ReadPng((shareSheet_.Folder() / "Screenshot.png").string());
    ASSERT_TRUE(shared.has_value());
    // Compares decoded pixels, so the two files need not be the same byte for byte.
    EXPECT_EQ(shared->Pixels(), picture->Pixels());

    // A later share without a picture leaves none of the earlier one behind.
    std::filesystem::remove(path);
    Share().NativeShare();
    EXPECT_FALSE(std::filesystem::exists(shareSheet_.Folder() / "Screenshot.png"));
}

// Each screenshot is taken at a different size, so the size of the saved file tells which one was
// kept.
TEST_F(ShareManagerTest, ANewScreenshotReplacesTheOldOne) {
    AddRenderer();
    engine::Screen::SetSize(64, 32);
    Share().CreateScreenshot();
    harness_.Step();
    engine::Screen::SetSize(40, 80);
    Share().CreateScreenshot();
    harness_.Step();
    // Changed after both captures: a result of 40 by 80 shows that the picture keeps the size it
    // had when taken, not the size of the screen when it is shared.
    engine::Screen::SetSize(540, 960);
    Share().NativeShare();
    const auto picture = engine::Image::ReadPng(Share().ScreenshotFilePath());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 80);
}

// A picture nobody shared is saved when the manager goes with the program's end, the latest
// one only; going to the background (as every interstitial ad does) saves nothing.
TEST_F(ShareManagerTest, APictureNotSharedIsSavedWhenTheGameEnds) {
    AddRenderer();
    // The clear colour fills the otherwise empty frame, so a single pixel is enough to tell one
    // screenshot from another.
    engine::Camera& camera = engine::CreateGameObject("Camera").AddComponent<engine::Camera>();
    // Fetched now because the manager no longer exists when the file is read.
    const std::string path = Share().ScreenshotFilePath();
    auto screenshot = [&](const engine::Vec4& colour) {
        camera.clearColor = colour;
        Share().CreateScreenshot();
        harness_.Step();
    };
    // Green first, then blue, so the colour in the file shows which picture was saved.
    screenshot({0.0f, 1.0f, 0.0f, 1.0f});
    screenshot({0.0f, 0.0f, 1.0f, 1.0f});
    // A full trip to the background and back, after which the picture must still be held and no
    // file written.
    harness_.GetEngine().SetApplicationPaused(true);
    harness_.GetEngine().SetApplicationPaused(false);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Share().HasScreenshot());

    // Destroys the manager within this call, so the file can be checked at once without another
    // frame.
    engine::DestroyImmediate(Share());
    const std::optional<engine::Image> picture = engine::Image::ReadPng(path);
    ASSERT_TRUE(picture.has_value());
    // Blue at 1.0 becomes 255. A result of 0, 255, 0 would mean that the first picture had been
    // saved.
    EXPECT_EQ(picture->Pixel(0, 0), (std::array<uint8_t, 3>{0, 0, 255}));
}

}  // namespace
}  // namespace Tarnwick
