/*
 * Holds the latest captured picture in pending_ until sharing or destruction writes it to the one
 * screenshot file. Capture and encoding are separate steps, so SavePending has to run before the
 * file is handed out.
 */
#include "game/services/ShareManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/AppFolders.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Renderer.h"

namespace Tarnwick {

std::string ShareManager::ScreenshotFilePath() const {
    const std::filesystem::path cache = engine::AppFolders::Current().Cache();
    return cache.empty() ? std::string() : (cache / kScreenshotFileName).string();
}

void ShareManager::CreateScreenshot() {
    StartTask(CRTakeScreenshot());
}

bool ShareManager::HasScreenshot() const {
    if (pending_) {
        return true;
    }
    const std::string path = ScreenshotFilePath();
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void ShareManager::NativeShare() {
    // Writes first, so that the shared path leads to the newest picture; HasScreenshot then looks
    // only at the file.
    SavePending();
    engine::ShareSheet::Current().Share({HasScreenshot() ? ScreenshotFilePath() : std::string(),
                                         shareSubject, shareText + " " + appUrl});
}

engine::FrameTask ShareManager::CRTakeScreenshot() {
    // Waits until the frame has been drawn before capturing it.
    co_await engine::WaitEndOfFrame();
    engine::Renderer* renderer = engine::Renderer::Current();
    const std::string path = ScreenshotFilePath();
    // Without a renderer (a plain headless run) nothing was drawn to capture.
    if (!renderer || path.empty()) {
        co_return;
    }
    pending_ = renderer->CaptureScreen();
}

void ShareManager::SavePending() {
    if (!pending_) {
        return;
    }
    const std::string path = ScreenshotFilePath();
    if (!path.empty()) {
        pending_->WritePng(path);
    }
    // Emptied even without a cache folder, so a later call does not encode the same picture again.
    pending_.reset();
}

void ShareManager::OnDestroy() {
    SavePending();
}

}  // namespace Tarnwick
