#pragma once

#include "engine/render/Screen.h"

namespace engine {

// The page's safe area: the browser's env(safe-area-inset-*) (a phone's notch, rounded corners
// and gesture bar, with viewport-fit=cover), read from the page's #safe-area element and
// turned into Screen pixels (CSS pixels times the device pixel ratio). All zero where the
// browser reports none, or the page has no such element.
class PageSafeArea {
public:
    static SafeAreaInsets Read();
};

}  // namespace engine
