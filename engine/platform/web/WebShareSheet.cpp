/*
 * Hands a share's picture and text to the browser, choosing at run time the richest form it
 * accepts: picture with text, then text alone, then a download and the clipboard. Share passes its
 * strings to PageShare, which turns them into page strings before anything asynchronous starts, so
 * the caller's content need not outlive the call. The outcome goes only to the console.
 */
#include "engine/platform/web/WebShareSheet.h"

#include <emscripten.h>

namespace engine {

namespace {

// Reads the picture from the program's files (emscripten's FS) into a File and hands it to the
// browser; all that follows runs in the page, after this returns.
EM_JS(void, PageShare, (const char* file, const char* subject, const char* text), {
    const path = UTF8ToString(file);
    const title = UTF8ToString(subject);
    const body = UTF8ToString(text);
    let picture = null;
    if (path) {
        try {
            // The last part of the path names the file, so "/a/b/shot.png" is shared or downloaded
            // as "shot.png". If reading fails, picture stays null and the share goes on with the
            // text.
            picture = new File([FS.readFile(path)], path.split("/").pop(), {type : "image/png"});
        } catch (error) {
            console.warn("tarnwick: warning: share: cannot read " + path);
        }
    }
    const fallBack = function() {
        let what = "nothing to download";
        if (picture) {
            const address = URL.createObjectURL(picture);
            const link = document.createElement("a");
            link.href = address;
            link.download = picture.name;
            document.body.appendChild(link);
            link.click();
            link.remove();
            // The browser may still be reading the address after click() returns, so it is
            // released a minute later; releasing it at once could cut the download off.
            setTimeout(
                function() { URL.revokeObjectURL(address); }, 60000);
            what = "a download of " + picture.name;
        }
        console.info("tarnwick: shared as " + what);
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(body).then(
                function() { console.info("tarnwick: the share's text is on the clipboard"); },
                function(error) {
                    console.info("tarnwick: the clipboard refused the share's text: " + error.name);
                });
        }
    };
    const offers = function(data) {
        // A browser that has share but no canShare is taken to accept the data; if it does not,
        // the rejected promise below leads to the fallback.
        return typeof navigator.share == "function" &&
               (typeof navigator.canShare != "function" || navigator.canShare(data));
    };
    const withPicture = picture ? {title : title, text : body, files : [picture]} : null;
    const textOnly = {title : title, text : body};
    const data = withPicture && offers(withPicture) ? withPicture
                 : offers(textOnly)                 ? textOnly
                                                    : null;
    if (!data) {
        fallBack();
        return;
    }
    navigator.share(data).then(
        function() { console.info("tarnwick: shared through the browser"); },
        function(error) {
            if (error.name == "AbortError") {
                console.info("tarnwick: the share was cancelled");
            } else {
                console.warn("tarnwick: warning: share: the browser refused it (" + error.name +
                             ": " + error.message + ")");
                fallBack();
            }
        });
});

}  // namespace

WebShareSheet& WebShareSheet::OfPage() {
    static WebShareSheet sheet;
    return sheet;
}

void WebShareSheet::Share(const ShareContent& content) {
    PageShare(content.filePath.c_str(), content.subject.c_str(), content.text.c_str());
}

}  // namespace engine
