#include "engine/core/AppFolders.h"

#include <stdexcept>

namespace engine {

namespace {

const AppFolders* current = nullptr;

}  // namespace

const AppFolders& AppFolders::Current() {
    if (!current) {
        // Guessing a folder here could put one run's data into another's.
        throw std::logic_error("no app folders were set up (AppFolders::SetCurrent)");
    }
    return *current;
}

void AppFolders::SetCurrent(const AppFolders* folders) {
    current = folders;
}

}  // namespace engine
