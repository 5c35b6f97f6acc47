#include "tools/soundgen/Envelope.h"

#include <algorithm>

namespace soundgen {

float Envelope::HeldLevel(float time) const {
    if (time < attack) {
        return time / attack;
    }
    if (decay <= 0.0f) {
        return sustain;
    }
    const float rest = 1.0f - std::min((time - attack) / decay, 1.0f);
    // Squared falls sound like a struck or plucked thing rather than a ramp.
    return sustain + (1.0f - sustain) * rest * rest;
}

float Envelope::Level(float time, float gate) const {
    if (time < 0.0f) {
        return 0.0f;
    }
    if (time < gate) {
        return HeldLevel(time);
    }
    if (release <= 0.0f) {
        return 0.0f;
    }
    const float rest = 1.0f - std::min((time - gate) / release, 1.0f);
    return HeldLevel(gate) * rest * rest;
}

}  // namespace soundgen
