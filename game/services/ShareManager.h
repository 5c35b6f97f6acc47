#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Math.h"

namespace Tarnwick {

// Sharing the game: a screenshot of the moment a level ends, and the device's share sheet
// (engine::ShareSheet::Current()) with that picture, a challenge text and the address of the
// game's store page. There is one screenshot file, in the app's cache folder
// (engine::AppFolders::Current().Cache()); each new one
// replaces it and it may outlive the run.
class ShareManager : public engine::Component {
public:
    static constexpr const char* kScreenshotFileName = "Screenshot.png";

    // Settings.
    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share With";
    std::string appUrl;  // the store page, from content/account.json

    const std::string& AppUrl() const { return appUrl; }
    // The cache folder joined with kScreenshotFileName; empty when there is no cache folder.
    std::string ScreenshotFilePath() const;
    // Whether a screenshot file exists (none before the first level has ended, on a fresh
    // install).
    bool HasScreenshot() const;

    // Saves the screen as drawn at the end of this frame.
    void CreateScreenshot();
    // Opens the share sheet with the screenshot (when one exists), shareSubject, and shareText,
    // a space and appUrl.
    void NativeShare();

private:
    // What a picture of a renderer that draws only the background depends on.
    struct Background {
        int width = 0;
        int height = 0;
        engine::Vec4 top{0.0f};
        engine::Vec4 bottom{0.0f};
        bool operator==(const Background&) const = default;
    };

    engine::FrameTask CRTakeScreenshot();

    // Set after saving a picture of the background alone: the same one is not saved again
    // (encoding it cost a headless run a seventh of its time).
    std::optional<Background> savedBackground_;
};

}  // namespace Tarnwick
