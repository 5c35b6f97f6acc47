#pragma once

#include "engine/platform/ShareSheet.h"

namespace engine {

// The share sheet in the browser: the Web Share API (navigator.share) where the page offers
// it, with the text (the subject as its title) and the picture as a PNG file; the text alone
// where the browser shares no files. The browser opens its share sheet only within the
// player's tap (its transient activation), which holds here: SDL queues the tap's touchend
// (or click) and the frame that acts on it runs within a display refresh of it, well inside the
// few seconds browsers allow; buttons act on release, the event that grants the activation.
//
// As on a phone, nothing comes back: a share the player cancels (AbortError) only says so on
// the console. A share the browser refuses for another reason, and a page without the API (a
// desktop browser such as Firefox), take the fallback: the picture is downloaded under its own
// file name and the text goes to the clipboard where the page may write it. In a browser the
// player cannot reach the data folder the desktop sheet lays a share out in, while a
// downloaded picture is theirs to post anywhere.
class WebShareSheet : public ShareSheet {
public:
    // The page's sheet, made on first use.
    static WebShareSheet& OfPage();

    void Share(const ShareContent& content) override;
};

}  // namespace engine
