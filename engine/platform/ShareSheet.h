#pragma once

#include <string>

namespace engine {

// What the player shares: an optional file (a picture), a subject line and a text.
struct ShareContent {
    std::string filePath;  // empty: the text alone
    std::string subject;
    std::string text;
};

// The device's share sheet, where the player picks where the content goes. Nothing comes back
// from it. Calls come from the main thread.
//
// The sheet in force is ShareSheet::Current(): the one set with SetCurrent (tests set their
// own), else the desktop one in the player's data folder (DesktopShareSheet::ForDataDirectory();
// in the browser build the page's, WebShareSheet::OfPage()).
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Share(const ShareContent& content) = 0;

    static ShareSheet& Current();
    // nullptr restores the desktop sheet. The caller keeps ownership.
    static void SetCurrent(ShareSheet* sheet);
};

}  // namespace engine
