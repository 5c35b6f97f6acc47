/*
 * Polls an X display until a window with the wanted title has something drawn in it, then sends
 * that window a close request. CloseShownWindow opens its own connection, gives ShownWindow a
 * deadline and passes the window it finds to AskToClose. A true result tells that a window was
 * found and asked, not that its program has closed.
 */
#include "tests/harness/WindowCloser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The top-level window titled `title`, once it shows something other than black; 0 when none
// does before `deadline`.
Window ShownWindow(Display* display, const std::string& title, Clock::time_point deadline) {
    // The pause is the loop's step, so the continue after a failed query waits 100 ms too instead
    // of spinning.
    for (; Clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            continue;
        }
        std::vector<Window> windows(children, children + count);
        XFree(children);
        for (Window window : windows) {
            char* name = nullptr;
            const bool titled = XFetchName(display, window, &name) && name && title == name;
            XFree(name);
            XWindowAttributes attributes{};
            // The viewable check comes before the pixel is read, because XGetImage on an unmapped
            // window raises a BadMatch error.
            if (!titled || !XGetWindowAttributes(display, window, &attributes) ||
                attributes.map_state != IsViewable) {
                continue;
            }
            XImage* centre = XGetImage(display, window, attributes.width / 2, attributes.height / 2,
                                       1, 1, AllPlanes, ZPixmap);
            const bool drawn = centre && XGetPixel(centre, 0, 0) != 0;
            if (centre) {
                XDestroyImage(centre);
            }
            if (drawn) {
                return window;
            }
        }
    }
    return 0;
}

void AskToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window, whatever events
    // it has selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace

bool CloseShownWindow(const std::string& display, const std::string& title,
                      std::chrono::seconds wait) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) {
        return false;
    }
    const Window window = ShownWindow(x, title, Clock::now() + wait);
    if (window != 0) {
        AskToClose(x, window);
    }
    XCloseDisplay(x);
    return window != 0;
}
