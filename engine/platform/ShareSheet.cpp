#include "engine/platform/ShareSheet.h"

#include "engine/platform/DesktopShareSheet.h"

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
    return DesktopShareSheet::ForDataDirectory();
}

void ShareSheet::SetCurrent(ShareSheet* sheet) {
    CurrentSheet() = sheet;
}

}  // namespace engine
