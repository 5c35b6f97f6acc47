/*
 * Picks the share sheet at each call: the borrowed override while one is set, else the platform's.
 */
#include "engine/platform/ShareSheet.h"

#include "engine/platform/PlatformServices.h"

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
    return PlatformShareSheet();
}

// The sheet must outlive its time here, since only the pointer is stored.
void ShareSheet::SetCurrent(ShareSheet* sheet) {
    CurrentSheet() = sheet;
}

}  // namespace engine
