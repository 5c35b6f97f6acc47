#pragma once

#include <functional>
#include <string>

namespace engine {

// Services of the device the game runs on.
class Platform {
public:
    // Opens a web address in the system's browser (xdg-open on Linux); false when the address
    // is empty or the system could not open it. With a handler set (headless runs and tests),
    // the address goes to the handler instead and nothing is launched.
    static bool OpenURL(const std::string& address);
    using UrlHandler = std::function<bool(const std::string& address)>;
    // An empty handler restores the system's browser.
    static void SetUrlHandler(UrlHandler handler);
};

}  // namespace engine
