#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Instrument.h"

namespace soundgen {

// The seven-note scale a song's degrees and chords are counted in: major, or one of its two
// bright relatives (Lydian raises the fourth, Mixolydian lowers the seventh).
enum class Mode { Major, Lydian, Mixolydian };

// A looping music track written as patterns, rendered by Sequencer. A bar is sixteen steps
// (sixteenth notes).
//
// Melody: one token per eighth note, separated by spaces ('|' between bars is only for the
// eye). A token is a scale degree counted from the key's tonic an octave up (0 is the tonic,
// 7 the octave, -1 the leading note below; a trailing '#' or 'b' raises or lowers it), '-' to
// hold the note before, or '.' for silence. Two sixteenths share an eighth as "4,5".
//
// Bass, per bar and on the bar's chord: 'R' root, 'T' third, 'F' fifth, 'O' root an octave
// up, '-' hold, '.' silence.
// Comp, per bar: 'x' a chord, 'a' the next note of a rising arpeggio, '-' hold, '.' silence.
// Drums and percussion, per bar: 'x' hit, 'g' soft hit, 'o' an open hat (hat line only),
// '.' nothing.
struct Song {
    std::string fileName;
    std::string description;
    int sampleRate = 22050;
    int samplesPerStep = 2625;
    // MIDI note of the key's tonic; the melody sits an octave above it, the bass two below.
    int tonic = 60;
    // The scale the melody's degrees and the chords are counted in.
    Mode mode = Mode::Major;
    // How far, in steps, the off-beat eighths (the third sixteenth of every beat) come late:
    // 0 is straight, about 0.67 a triplet shuffle. Everything on those steps moves with them.
    float swing = 0.0f;
    // The chord of each bar, as the scale degree of its root (0 = I, 3 = IV, 4 = V, 5 = vi).
    std::vector<int> chords;
    std::string melody;
    std::string bass;
    std::string comp;
    std::string kick;
    std::string snare;
    std::string hat;
    std::string clap = "";
    std::string woodBlock = "";
    std::string shaker = "";
    // Replaces the snare line in the last bar, to lead back into the top of the loop.
    std::string snareFill = "";
    Instrument lead;
    Instrument bassVoice;
    Instrument compVoice;
    float leadGain = 0.5f;
    float bassGain = 0.55f;
    float compGain = 0.3f;
    float drumGain = 0.6f;
    float echoSteps = 3.0f;
    // How hard the finished mix is rounded off (see SampleBuffer::Saturate): sparse, plucky
    // songs take more, so that every loop sits about as loud as the others.
    float drive = 1.3f;

    int Bars() const { return static_cast<int>(chords.size()); }
    size_t LoopSamples() const { return static_cast<size_t>(Bars()) * 16 * samplesPerStep; }
};

}  // namespace soundgen
