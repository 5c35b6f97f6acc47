#include "game/ui/MotionEffects.h"

namespace Tarnwick {

// Every player sees them for now; a comfort setting that turns motion down answers here.
bool MotionEffects::Enabled() {
    return true;
}

}  // namespace Tarnwick
