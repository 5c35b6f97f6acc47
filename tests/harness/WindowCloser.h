#pragma once

#include <chrono>
#include <string>

// Closes the top-level window titled `title` on the X display `display` the way a window
// manager does when the player clicks its close button (the ICCCM's WM_DELETE_WINDOW message,
// which SDL reports as the window being closed), once the window shows something other than
// black (its program has drawn a frame). False when no such window shows up within `wait`.
bool CloseShownWindow(const std::string& display, const std::string& title,
                      std::chrono::seconds wait);
