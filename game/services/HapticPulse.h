#pragma once

namespace Tarnwick {

// The moments the phone vibrates for, each with its own pulse (ComfortManager::Vibrate).
enum class HapticPulse { Hit, Died, Finish };

}  // namespace Tarnwick
