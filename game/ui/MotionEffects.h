#pragma once

namespace Tarnwick {

// The one place the game's optional motion asks whether to play: the body's flash on a hit,
// the shield's pulse, the pop of the finish race's winner and the sway of the first-run hint's
// hand. What the player must know is shown either way (the "-1", the sound, the winner, the
// hint); only the movement and flashing are left out when this says no.
class MotionEffects {
public:
    static bool Enabled();
};

}  // namespace Tarnwick
