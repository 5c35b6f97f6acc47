#include "engine/platform/ShareSheet.h"

#include "engine/platform/web/WebShareSheet.h"

// The browser's version of ../ShareSheet.cpp: the sheet in force by default is the page's
// (WebShareSheet).

namespace engine {

namespace {

ShareSheet*& CurrentSheet() {
    static ShareSheet* current = nullptr;
    return current;
}

}  // namespace

ShareSheet& ShareSheet::Current() {
    if (ShareSheet* current = CurrentSheet()) {
        return *current;
    }
    return WebShareSheet::OfPage();
}

void ShareSheet::SetCurrent(ShareSheet* sheet) {
    CurrentSheet() = sheet;
}

}  // namespace engine
