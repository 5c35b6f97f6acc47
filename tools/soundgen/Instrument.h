#pragma once

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/SampleBuffer.h"

namespace soundgen {

// A synthesised voice: an oscillator (optionally doubled by a detuned copy and bent by a sine
// modulator for bell and piano tones), a loudness envelope, a low-pass filter that can open
// on the attack, and pitch movement (a drop into the note, vibrato). Every field has a plain
// default, so a voice names only what makes it different.
struct Instrument {
    Waveform waveform = Waveform::Square;
    float duty = 0.5f;
    // A second oscillator of the same wave, this many cents sharp, mixed in at `layerGain`.
    float layerCents = 0.0f;
    float layerGain = 0.0f;
    // Frequency modulation by a sine at `fmRatio` times the pitch; the depth follows the
    // envelope, so the tone is brightest as it is struck.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    // White noise mixed under the tone, before the filter.
    float noiseGain = 0.0f;
    Envelope envelope;
    // Low-pass cutoff; `cutoffBoostHz` is added at the start of the note and dies away with
    // `cutoffDecay` seconds, for a pluck that closes as it fades.
    float cutoffHz = 9000.0f;
    float cutoffBoostHz = 0.0f;
    float cutoffDecay = 0.1f;
    float resonance = 0.707f;
    // The note starts this many semitones off and settles onto its pitch in `pitchTime`.
    float pitchDropSemitones = 0.0f;
    float pitchTime = 0.03f;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;
    float gain = 1.0f;

    // One note at `hz`, held for `gate` seconds, followed by its release.
    SampleBuffer Play(float hz, float gate, int sampleRate) const;
    // A note that glides from `fromHz` to `toHz` (evenly in pitch) while it is held.
    SampleBuffer Slide(float fromHz, float toHz, float gate, int sampleRate) const;

private:
    template <typename PitchAt>
    SampleBuffer Render(PitchAt pitchAt, float gate, int sampleRate) const;
};

// The frequency of MIDI note `note` (69 is A4 at 440 Hz).
float NoteHz(float note);

}  // namespace soundgen
