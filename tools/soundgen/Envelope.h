#pragma once

namespace soundgen {

// Attack / decay / sustain / release loudness shape of a note, in seconds and 0...1.
// The gate is how long the note is held; the release follows it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.08f;

    // Loudness `time` seconds into a note held for `gate` seconds.
    float Level(float time, float gate) const;
    // How long a note held for `gate` seconds sounds, release included.
    float Length(float gate) const { return gate + release; }

private:
    float HeldLevel(float time) const;
};

}  // namespace soundgen
