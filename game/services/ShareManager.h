#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/render/Image.h"

namespace Tarnwick {

// Sharing the game: a screenshot of the moment a level ends, and the device's share sheet
// (engine::ShareSheet::Current()) with that picture, a challenge text and the address of the
// game's store page. There is one screenshot file, in the app's cache folder
// (engine::AppFolders::Current().Cache()); each new one
// replaces it and it may outlive the run. The picture is taken at the end of the frame it was
// asked for, but encoded into the file only when it is needed: when it is shared, and when the
// manager goes with the game's end, so a later run can share it. Most levels' pictures are
// never shared, and encoding one costs far more than a frame. Not when the app goes to the
// background: every interstitial ad does that, and a picture lost with an app the system ends
// there only means the next share sends the one before.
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
    // Whether there is a screenshot, taken in this run or saved by an earlier one (none before
    // the first level has ended, on a fresh install).
    bool HasScreenshot() const;

    // Saves the screen as drawn at the end of this frame.
    void CreateScreenshot();
    // Opens the share sheet with the screenshot (when one exists), shareSubject, and shareText,
    // a space and appUrl.
    void NativeShare();

protected:
    void OnDestroy() override;

private:
    engine::FrameTask CRTakeScreenshot();
    // Writes the picture taken but not yet saved, if there is one.
    void SavePending();

    std::optional<engine::Image> pending_;
};

}  // namespace Tarnwick
