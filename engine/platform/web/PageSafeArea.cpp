#include "engine/platform/web/PageSafeArea.h"

#include <emscripten.h>

namespace engine {

namespace {

// One inset of the probe element's padding, in device pixels; `side` 0..3 is top, bottom,
// left, right.
EM_JS(double, PageInset, (int side), {
    const probe = document.getElementById("safe-area");
    if (!probe) {
        return 0;
    }
    const style = getComputedStyle(probe);
    const padding =
        [ style.paddingTop, style.paddingBottom, style.paddingLeft, style.paddingRight ];
    return (parseFloat(padding[side]) || 0) * (window.devicePixelRatio || 1);
});

}  // namespace

SafeAreaInsets PageSafeArea::Read() {
    return {static_cast<float>(PageInset(0)), static_cast<float>(PageInset(1)),
            static_cast<float>(PageInset(2)), static_cast<float>(PageInset(3))};
}

}  // namespace engine
