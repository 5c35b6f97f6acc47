/*
 * Describes looping background tunes as plain data: a tempo, a key, chords, a melody, step
 * patterns and the voices that play them. No sound is made here; the songs only travel out through
 * the list at the end. The tunes share one layout: eight chords, eight melody bars of eight tokens
 * split by bars, and patterns that are sixteen characters long or empty, so an edit should keep
 * those counts. Designated initialisers must follow the order in which the fields are declared,
 * and a field left out takes its default.
 */
#include "tools/soundgen/MusicTracks.h"

namespace soundgen {

namespace {

// Voices the tracks share; each track picks its own lead.
Instrument PluckBass() {
    // The cutoff snaps shut from 1280 Hz towards 380, passing about 710 after 0.06 s, which gives
    // a plucked front to a dark held tone. Resonance above 0.707 adds a slight peak that moves
    // down with it.
    return {.waveform = Waveform::Square,
            .envelope = {.attack = 0.004f, .decay = 0.18f, .sustain = 0.45f, .release = 0.05f},
            .cutoffHz = 380.0f,
            .cutoffBoostHz = 900.0f,
            .cutoffDecay = 0.06f,
            .resonance = 1.1f};
}

Instrument RoundBass() {
    // 1200 cents is a ratio of exactly 2, so the layer is a clean octave above the note at a
    // quarter of its level and causes no beating.
    return {.waveform = Waveform::Triangle,
            .layerCents = 1200.0f,
            .layerGain = 0.25f,
            .envelope = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.6f, .release = 0.05f},
            .cutoffHz = 1400.0f};
}

Instrument ToyPiano() {
    // Zero sustain lets a note die in about 0.35 s however long it is held. The fractional ratio
    // of 3.5 places the overtones between the harmonics, for a toy-like clink.
    return {.waveform = Waveform::Sine,
            .fmRatio = 3.5f,
            .fmIndex = 0.35f,
            .envelope = {.attack = 0.002f, .decay = 0.35f, .sustain = 0.0f, .release = 0.05f}};
}

Instrument SoftStab() {
    // Falls to a quarter of its level within 0.12 s while the cutoff drops from 3000 Hz towards
    // 1500, so chords punch and then get out of the lead's way.
    return {.waveform = Waveform::Square,
            .duty = 0.3f,
            .envelope = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.25f, .release = 0.05f},
            .cutoffHz = 1500.0f,
            .cutoffBoostHz = 1500.0f,
            .cutoffDecay = 0.05f};
}

Instrument WarmPad() {
    // The 9-cent layer beats slowly against the main wave, about once a second at 220 Hz. The
    // attack needs 0.06 s to reach full level and the release lasts 0.2 s, so this voice suits
    // long chords; very short notes would stay faint.
    return {.waveform = Waveform::Saw,
            .layerCents = 9.0f,
            .layerGain = 0.8f,
            .envelope = {.attack = 0.06f, .decay = 0.3f, .sustain = 0.6f, .release = 0.2f},
            .cutoffHz = 1200.0f};
}

Instrument SubBass() {
    // Almost a pure tone: the octave layer at 0.15 is its only overtone, so the default cutoff has
    // little to remove.
    return {.waveform = Waveform::Sine,
            .layerCents = 1200.0f,
            .layerGain = 0.15f,
            .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.7f, .release = 0.12f}};
}

// A bass that bends up into each note, like a plucked rubber band.
Instrument RubberBass() {
    // A negative drop starts the note three semitones flat, at about 0.84 of its pitch. After
    // 0.015 s it is roughly one semitone short, so the bend is over early in the note.
    return {.waveform = Waveform::Triangle,
            .envelope = {.attack = 0.003f, .decay = 0.15f, .sustain = 0.5f, .release = 0.05f},
            .cutoffHz = 1200.0f,
            .pitchDropSemitones = -3.0f,
            .pitchTime = 0.015f,
            .gain = 1.2f};
}

Instrument SawBass() {
    // The strongest filter snap of the shared basses: the cutoff falls from 2250 Hz towards 450
    // and is near 1110 after 0.05 s, with a resonance of 1.4 to sharpen the edge.
    return {.waveform = Waveform::Saw,
            .envelope = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.5f, .release = 0.04f},
            .cutoffHz = 450.0f,
            .cutoffBoostHz = 1800.0f,
            .cutoffDecay = 0.05f,
            .resonance = 1.4f};
}

// Thin tines with a glassy, slightly out-of-tune overtone and a long ring.
Instrument MusicBox() {
    // The 0.35 s release rings past the end of the held time, so neighbouring notes overlap.
    // Shortening it would make the tune sound clipped.
    return {.waveform = Waveform::Sine,
            .fmRatio = 5.4f,
            .fmIndex = 0.22f,
            .envelope = {.attack = 0.002f, .decay = 0.8f, .sustain = 0.0f, .release = 0.35f},
            .gain = 1.3f};
}

Instrument Kalimba() {
    // With a whole-number ratio of 4 the overtones stay in tune with the note, unlike the music
    // box. The drop of 0.3 starts the note 30 cents sharp for a few hundredths of a second, a
    // small twang on the attack.
    return {.waveform = Waveform::Sine,
            .fmRatio = 4.0f,
            .fmIndex = 0.45f,
            .envelope = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.0f, .release = 0.2f},
            .pitchDropSemitones = 0.3f,
            .pitchTime = 0.01f};
}

Instrument Marimba() {
    // Uses the kalimba's ratio of 4 with about half its decay and release, and no pitch movement,
    // so it sounds drier and woodier.
    return {.waveform = Waveform::Sine,
            .fmRatio = 4.0f,
            .fmIndex = 0.4f,
            .envelope = {.attack = 0.002f, .decay = 0.22f, .sustain = 0.0f, .release = 0.1f},
            .gain = 1.4f};
}

Instrument SteelDrum() {
    // The pitch starts 40 cents flat and rises into place, and an octave layer reinforces the
    // ring. A sustain of 0.15 keeps a trace of tone under held notes, where the music box and
    // marimba fade to nothing.
    return {.waveform = Waveform::Sine,
            .layerCents = 1200.0f,
            .layerGain = 0.2f,
            .fmRatio = 3.0f,
            .fmIndex = 0.5f,
            .envelope = {.attack = 0.003f, .decay = 0.35f, .sustain = 0.15f, .release = 0.12f},
            .pitchDropSemitones = -0.4f,
            .pitchTime = 0.02f,
            .gain = 1.2f};
}

// A square an octave over itself, with a gentle wobble, like a toy electric organ.
Instrument Organ() {
    // High sustain keeps the note nearly flat in level, so the movement comes from the tremolo: a
    // depth of 0.2 moves the level between 1 and 0.8 six times a second. It serves as a chord
    // voice in one track and as the lead in another.
    return {.waveform = Waveform::Square,
            .layerCents = 1200.0f,
            .layerGain = 0.5f,
            .envelope = {.attack = 0.008f, .decay = 0.1f, .sustain = 0.8f, .release = 0.06f},
            .cutoffHz = 2400.0f,
            .tremoloHz = 6.0f,
            .tremoloDepth = 0.2f,
            .gain = 0.8f};
}

// Two detuned saws in a short bright stab.
Instrument SuperSaw() {
    // At 440 Hz a 14-cent offset beats between three and four times a second, faster and rougher
    // than the pad's 9 cents. The cutoff opens at 4300 Hz and closes towards 1800 to mark the
    // start of the stab.
    return {.waveform = Waveform::Saw,
            .layerCents = 14.0f,
            .layerGain = 0.9f,
            .envelope = {.attack = 0.005f, .decay = 0.15f, .sustain = 0.35f, .release = 0.08f},
            .cutoffHz = 1800.0f,
            .cutoffBoostHz = 2500.0f,
            .cutoffDecay = 0.06f};
}

// The step length and the BPM in the description have to agree. At 22050 Hz with four steps to a
// beat, 22050 * 60 / (4 * 2584) is 128. Tonic 64 is the MIDI number of E, and the mode is set
// because Lydian raises the fourth note of the major scale.
Song PaperBoats() {
    return {
        .fileName = "music_paper_boats",
        .description = "E Lydian, 128 BPM: a gentle music-box tune over a kalimba arpeggio",
        .samplesPerStep = 2584,
        .tonic = 64,
        .mode = Mode::Lydian,
        .chords = {0, 1, 0, 1, 5, 1, 4, 4},
        .melody =
            "4 - 2 - 0 - 2 4 | 3 - 1 - 5 - 3 - | 4 - 7 - 6 4 2 - | 3 - - - 1 - . . | "
            "5 - 7 - 9 - 7 5 | 8 - 7 5 3 - 5 - | 4 - 6 - 8 - 6 4 | 6 - 4 - 1 - . .",
        .bass = "R-------F---O---",
        .comp = "a..a..a.a..a..a.",
        .kick = "x.......x.......",
        .snare = "",
        .hat = "",
        .woodBlock = "....x.......x...",
        .shaker = "g.x.g.x.g.x.g.x.",
        .snareFill = "............g.gg",
        .lead = MusicBox(),
        .bassVoice = SubBass(),
        .compVoice = Kalimba(),
        .leadGain = 0.55f,
        .compGain = 0.45f,
        .drumGain = 0.45f,
        .echoSteps = 6.0f,
    };
}

// The only track here to set swing, drive and a bass gain. The swing of 0.67 is close to two
// thirds, the long share of a triplet shuffle. Mixolydian, with its lowered seventh, fits the
// chord on 6 that the progression keeps returning to.
Song LemonSwing() {
    return {
        .fileName = "music_lemon_swing",
        .description = "E-flat Mixolydian, 132 BPM: a swung marimba shuffle with a wood block",
        .samplesPerStep = 2506,
        .tonic = 63,
        .mode = Mode::Mixolydian,
        .swing = 0.67f,
        .chords = {0, 6, 3, 0, 0, 6, 3, 6},
        .melody =
            "4 . 2 4 7 - 4 2 | 3 . 1 3 6 - 3 1 | 0 . 3 5 7 - 5 3 | 4 - 2 - 0 - . . | "
            "7 . 6 7 9 - 7 4 | 8 . 6 8 10 - 8 6 | 7 . 5 3 5 7 5 3 | 1 - 3 - 6 - 8,7 6,4",
        .bass = "R...T...F...O...",
        .comp = "..x-..x-..x-..x-",
        .kick = "x.....x.x.......",
        .snare = "....x.......x...",
        .hat = "x.x.x.x.x.x.x.x.",
        .woodBlock = "......x.......x.",
        .snareFill = "....x...x.x.x.x.",
        .lead = Marimba(),
        .bassVoice = RubberBass(),
        .compVoice = Organ(),
        .leadGain = 0.5f,
        .bassGain = 0.5f,
        .compGain = 0.4f,
        .drumGain = 0.45f,
        .echoSteps = 4.0f,
        .drive = 2.0f,
    };
}

Song PebblePop() {
    return {
        .fileName = "music_pebble_pop",
        .description = "A major, 144 BPM: a chiptune hop with a racing arpeggio",
        .samplesPerStep = 2297,
        .tonic = 69,
        .chords = {0, 3, 0, 4, 5, 3, 1, 4},
        .melody =
            "0 0,2 4 7 4 2 0 . | 3 3,5 7 - 5 3 0 . | 4 . 2 . 0 2 4 7 | 8 - 6 - 4 - . . | "
            "5 . 7 . 9 7 5 4 | 3 . 5 . 7 5 3 2 | 1 3 5 8 - 5 3 1 | 4 6 8 11 - 8,6 4,2 -1",
        .bass = "R.O.R.O.R.O.F.O.",
        .comp = "aaaaaaaaaaaaaaaa",
        .kick = "x.......x.x.....",
        .snare = "....x.......x...",
        .hat = "..x...x...x...x.",
        .clap = "....x.......x...",
        .snareFill = "....x...x.x.xxxx",
        .lead = {.waveform = Waveform::Square,
                 .duty = 0.125f,
                 .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.7f, .release = 0.03f},
                 .cutoffHz = 3500.0f,
                 .vibratoHz = 6.5f,
                 .vibratoCents = 15.0f,
                 .gain = 0.8f},
        .bassVoice =
            {.waveform = Waveform::Triangle,
             .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.8f, .release = 0.02f}},
        .compVoice =
            {.waveform = Waveform::Square,
             .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.3f, .release = 0.02f},
             .cutoffHz = 2500.0f},
        .leadGain = 0.45f,
        .compGain = 0.25f,
        .echoSteps = 3.0f,
    };
}

// Tonic 58 is the lowest in the set, which leaves room for a melody that climbs as far as 11. The
// shaker fills the whole bar and the wood block carries the syncopation, while the snare's last
// hits sit off the main beat.
Song KiteFestival() {
    return {
        .fileName = "music_kite_festival",
        .description = "B-flat major, 146 BPM: a steel-drum calypso on a clave and shaker",
        .samplesPerStep = 2265,
        .tonic = 58,
        .chords = {0, 3, 4, 0, 5, 3, 4, 4},
        .melody =
            "4 . 7 . 9 7 4 . | 5 . 7 . 10 9 7 . | 8 . 6 8 11 - 8 6 | 7 - 4 - 2 - . . | "
            "9 . 9 7 5 . 7 9 | 10 . 9 7 5 . 3 5 | 4 6 8 - 6 8 11 - | 11 - 8 - 6 - 4,2 1,-1",
        .bass = "R...F..RO...F...",
        .comp = "..x..x....x..x..",
        .kick = "x.....x.x.....x.",
        .snare = "....x..g....x..g",
        .hat = "",
        .woodBlock = "x..x..x...x.x...",
        .shaker = "xgxgxgxgxgxgxgxg",
        .snareFill = "....x..g..x.xgxx",
        .lead = SteelDrum(),
        .bassVoice = PluckBass(),
        .compVoice = ToyPiano(),
        .leadGain = 0.6f,
        .compGain = 0.4f,
    };
}

// The organ takes the lead, so the chords go to the slow pad, which restarts four times a bar and
// stays behind it at a gain of 0.3. At 164 BPM a step is about 0.09 s at 22050 Hz, and the bass
// has short envelope times to keep its gallop clear.
Song RocketRollers() {
    return {
        .fileName = "music_rocket_rollers",
        .description = "B major, 164 BPM: a galloping organ rock-out",
        .samplesPerStep = 2017,
        .tonic = 59,
        .chords = {5, 3, 0, 4, 5, 3, 1, 4},
        .melody =
            "5 . 5 . 7 . 9 7 | 10 . 9 7 5 - 7 . | 7 . 7 9 11 - 9 7 | 8 - 6 - 4 - 6 8 | "
            "9 . 9 . 12 . 11 9 | 10 - 9 7 5 - 3 5 | 8 . 7 8 10 . 8 7 | 6 - 8 - 11 - 9,8 6,4",
        .bass = "R.RRR.RRR.RRF.FF",
        .comp = "x---x---x---x---",
        .kick = "x.......x.x.....",
        .snare = "....x.......x...",
        .hat = "xxgxxxgxxxgxxxgx",
        .snareFill = "....x.......xxxx",
        .lead = Organ(),
        .bassVoice = SawBass(),
        .compVoice = WarmPad(),
        .leadGain = 0.55f,
        .compGain = 0.3f,
    };
}

// The lead's scoop is a start 1.5 semitones flat with a 0.02 s settling time, so it is practically
// in tune within one step of about 0.088 s. Its layer is detuned downwards, by -8 cents, which
// thickens the wave just as a sharp one would.
Song TurboSprinkles() {
    return {
        .fileName = "music_turbo_sprinkles",
        .description = "D-flat major, 170 BPM: a scooping saw lead over a toy breakbeat",
        .samplesPerStep = 1946,
        .tonic = 61,
        .chords = {0, 5, 1, 4, 0, 5, 3, 4},
        .melody =
            "7 . 4 . 7 9 - 7 | 5 . 2 . 5 7 - 9 | 8 . 5 . 8 10 - 8 | 6 - 4 - 8 - 11 - | "
            "11 - 9 7 4 - 7 . | 9 - 7 5 2 - 5 . | 3 5 7 - 10 - 7 5 | 4 - 6 - 8,9 8,6 4 -",
        .bass = "R.R..R.RR.R..F.O",
        .comp = "x..x..x...x..x..",
        .kick = "x.x.......x..x..",
        .snare = "....x..g.g..x...",
        .hat = "x.xxx.xxx.xxx.xx",
        .snareFill = "....x.x.xx.xxxxx",
        .lead = {.waveform = Waveform::Saw,
                 .layerCents = -8.0f,
                 .layerGain = 0.6f,
                 .envelope = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.6f, .release = 0.05f},
                 .cutoffHz = 2200.0f,
                 .cutoffBoostHz = 1800.0f,
                 .cutoffDecay = 0.05f,
                 .pitchDropSemitones = -1.5f,
                 .pitchTime = 0.02f,
                 .vibratoHz = 6.0f,
                 .vibratoCents = 10.0f,
                 .gain = 0.8f},
        .bassVoice = RubberBass(),
        .compVoice = SoftStab(),
        .leadGain = 0.5f,
        .compGain = 0.35f,
    };
}

// The chord list is one group of four played twice, so the change between the halves comes from
// the melody. The lead's layer is a full octave up at 0.45, the octave sound the description
// names. Bass and chords leave the kick's four beats free and land between them.
Song ConfettiRush() {
    return {
        .fileName = "music_confetti_rush",
        .description = "A-flat major, 176 BPM: an octave-square dance run with off-beat bass",
        .samplesPerStep = 1879,
        .tonic = 68,
        .chords = {0, 2, 3, 4, 0, 2, 3, 4},
        .melody =
            "0 . 0 . 2 . 4 2 | 2 . 2 . 4 . 6 4 | 3 . 3 . 5 . 7 5 | 6 - 4 - 1 - -1 . | "
            "7 . 7 . 6 . 4 2 | 6 . 6 . 4 . 2 4 | 5 . 5 7 5 3 0 3 | 4 - 4,6 4,1 -1 - 1,2 4,-1",
        .bass = "..R...R...R...O.",
        .comp = "..x-..x-..x-..x-",
        .kick = "x...x...x...x...",
        .snare = "",
        .hat = "..o...o...o...o.",
        .clap = "....x.......x...",
        .shaker = "xgxgxgxgxgxgxgxg",
        .snareFill = "....x...x.x.xxxx",
        .lead = {.waveform = Waveform::Square,
                 .duty = 0.35f,
                 .layerCents = 1200.0f,
                 .layerGain = 0.45f,
                 .envelope = {.attack = 0.003f, .decay = 0.1f, .sustain = 0.6f, .release = 0.05f},
                 .cutoffHz = 3000.0f,
                 .cutoffBoostHz = 2000.0f,
                 .vibratoHz = 6.0f,
                 .vibratoCents = 8.0f,
                 .gain = 0.7f},
        .bassVoice = SawBass(),
        .compVoice = SuperSaw(),
        .leadGain = 0.45f,
        .compGain = 0.3f,
    };
}

// A step of 2625 samples is exactly 126 BPM at 22050 Hz, with no rounding. No gains or echo are
// given, so this tune plays at the Song defaults and changes with them. The lead's cutoff falls
// from 5700 Hz towards 3200 over the default 0.1 s.
Song SunnySteps() {
    return {
        .fileName = "music_sunny_steps",
        .description = "C major, 126 BPM: a skipping square-wave tune over offbeat chords",
        .samplesPerStep = 2625,
        .tonic = 60,
        .chords = {0, 4, 5, 3, 0, 4, 3, 4},
        .melody =
            "0 2 4 - 4,5 4 2 . | 1 - -1 1 4 - 2 1 | 0 2 5 - 4 2 0 - | 3 - 2 3 5 4 2 . | "
            "0 2 4 - 4,5 4 7 - | 6 - 5 4 1 - 4 . | 5 - 3 5 7 5 3 2 | 1 2 1 -1 4 - . .",
        .bass = "R...F...R..RF...",
        .comp = "..x...x...x...x.",
        .kick = "x...x...x...x...",
        .snare = "....x.......x...",
        .hat = "x.x.x.x.x.x.x.xo",
        .snareFill = "....x.......x.xx",
        .lead = {.waveform = Waveform::Square,
                 .duty = 0.25f,
                 .envelope = {.attack = 0.005f, .decay = 0.15f, .sustain = 0.55f, .release = 0.06f},
                 .cutoffHz = 3200.0f,
                 .cutoffBoostHz = 2500.0f,
                 .vibratoHz = 5.5f,
                 .vibratoCents = 12.0f},
        .bassVoice = PluckBass(),
        .compVoice = SoftStab(),
    };
}

// The lead is written out here and is not the shared ToyPiano: its ratio of 2 keeps the overtones
// in tune, and a sustain of 0.3 lets held notes carry on where the shared voice would fade out.
// Its 8 cents of vibrato ease in, so only longer notes waver.
Song BouncyRoad() {
    return {
        .fileName = "music_bouncy_road",
        .description = "F major, 150 BPM: a bouncing syncopated tune with a toy-piano lead",
        .samplesPerStep = 2205,
        .tonic = 65,
        .chords = {0, 5, 3, 4, 0, 5, 3, 4},
        .melody =
            "4 . 4 2 . 0 2 - | 5 . 5 4 . 2 4 - | 3 . 3 2 3 4 5 - | 4 - 6 - 4 . . . | "
            "4 . 4 2 . 0 2 - | 5 . 5 7 . 5 4 - | 3 5 7 5 3 2 1 - | 4 - - 6,5 4 - . .",
        .bass = "R..R..R.F..F..O.",
        .comp = "..x..x..x...x...",
        .kick = "x..x..x...x..x..",
        .snare = "....x.......x...",
        .hat = "x.xgx.xgx.xgx.xg",
        .snareFill = "....x.......xgxx",
        .lead = {.waveform = Waveform::Sine,
                 .fmRatio = 2.0f,
                 .fmIndex = 0.25f,
                 .envelope = {.attack = 0.003f, .decay = 0.25f, .sustain = 0.3f, .release = 0.08f},
                 .vibratoHz = 6.0f,
                 .vibratoCents = 8.0f,
                 .gain = 1.3f},
        .bassVoice = RoundBass(),
        .compVoice = SoftStab(),
        .leadGain = 0.6f,
        .echoSteps = 3.0f,
    };
}

// 2400 samples a step is a round figure that gives about 137.8 BPM at 22050 Hz, so the 138 in the
// description is rounded. The clap sounds once a bar, doubling the second snare hit. The lead's
// octave layer adds brightness that a plain triangle lacks.
Song CandyHop() {
    return {
        .fileName = "music_candy_hop",
        .description = "G major, 138 BPM: a half-time hop with a sparkling arpeggio",
        .samplesPerStep = 2400,
        .tonic = 67,
        .chords = {0, 3, 4, 0, 5, 3, 4, 4},
        .melody =
            "0 2 4 7 - 4 2 . | 3 5 7 - 5 3 2 . | 4 6 8 - 6 4 1 . | 2 - 0 - 4 - . . | "
            "5 4 2 4 5 - 7 - | 5 3 5 7 - 5 3 . | 4 6 4 1 4 - 6 - | 8 - 6 - 4 - 3,2 1,-1",
        .bass = "R.....R.F.....O.",
        .comp = "a.a.a.a.a.a.a.a.",
        .kick = "x.....x...x.....",
        .snare = "....x.......x...",
        .hat = "x.x.x.x.x.x.x.x.",
        .clap = "............x...",
        .snareFill = "....x.......x.gx",
        .lead = {.waveform = Waveform::Triangle,
                 .layerCents = 1200.0f,
                 .layerGain = 0.3f,
                 .envelope = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.6f, .release = 0.07f},
                 .cutoffHz = 5000.0f,
                 .vibratoHz = 5.0f,
                 .vibratoCents = 10.0f,
                 .gain = 1.2f},
        .bassVoice = PluckBass(),
        .compVoice = ToyPiano(),
        .compGain = 0.4f,
    };
}

// The step of 2100 samples works out at 157.5 BPM at 22050 Hz, rounded up in the description. The
// pad is struck only twice a bar, which gives its slow attack and long release time to bloom under
// the fast bass. The lead's 7-cent layer adds a gentle beating for width.
Song SkyDash() {
    return {
        .fileName = "music_sky_dash",
        .description = "D major, 158 BPM: a driving run with running bass and a wide pad",
        .samplesPerStep = 2100,
        .tonic = 62,
        .chords = {0, 5, 3, 4, 0, 5, 1, 4},
        .melody =
            "0 . 0 2 4 . 2 0 | 5 . 5 4 2 . 4 5 | 7 . 6 5 3 . 4 5 | 4 - 1 - -1 - . . | "
            "0 . 0 2 4 . 7 - | 9 . 7 5 4 . 5 7 | 8 . 7 5 1 . 4 5 | 4 5 6 - 8,7 6,5 4 -",
        .bass = "R.R.R.R.R.R.F.O.",
        .comp = "x-------x-------",
        .kick = "x...x...x...x...",
        .snare = "....x.......x...",
        .hat = "xgxgxgxgxgxgxgxo",
        .snareFill = "....x.......xxxx",
        .lead = {.waveform = Waveform::Square,
                 .duty = 0.5f,
                 .layerCents = 7.0f,
                 .layerGain = 0.5f,
                 .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.06f},
                 .cutoffHz = 2600.0f,
                 .cutoffBoostHz = 2000.0f,
                 .vibratoHz = 6.0f,
                 .vibratoCents = 10.0f,
                 .gain = 0.8f},
        .bassVoice = PluckBass(),
        .compVoice = WarmPad(),
        .compGain = 0.35f,
    };
}

// The description names A minor although the tonic is 60, which is C: the chord list opens on 5,
// and counting from 0 up the C major scale that is A. Moving the tonic to A would therefore shift
// the whole tune. At 22050 Hz the step gives 131.25 BPM.
Song CarnivalMarch() {
    return {
        .fileName = "music_carnival_march",
        .description = "A minor to C major, 131 BPM: a marching tune over a tresillo beat",
        .samplesPerStep = 2520,
        .tonic = 60,
        .chords = {5, 3, 0, 4, 5, 3, 0, 4},
        .melody =
            "5 . 5 7 6 5 4 . | 3 . 3 5 4 3 2 . | 2 4 7 - 6 4 2 4 | 1 - 4 - 6 - . . | "
            "5 . 5 7 9 7 5 . | 8 . 7 5 3 5 7 . | 7 6 4 2 4 - 2 0 | 1 - 2 - 4 - 6,7 8,6",
        .bass = "R..R..R.R..R..F.",
        .comp = "a.a.a.a.a.a.a.a.",
        .kick = "x..x..x.x..x..x.",
        .snare = "....x.......x...",
        .hat = "..x...x...x...x.",
        .clap = "....x.......x...",
        .snareFill = "....x.....x.xxxx",
        .lead = {.waveform = Waveform::Saw,
                 .envelope = {.attack = 0.006f, .decay = 0.15f, .sustain = 0.55f, .release = 0.06f},
                 .cutoffHz = 2000.0f,
                 .cutoffBoostHz = 2500.0f,
                 .cutoffDecay = 0.08f,
                 .vibratoHz = 5.5f,
                 .vibratoCents = 12.0f},
        .bassVoice = RoundBass(),
        .compVoice = ToyPiano(),
        .compGain = 0.4f,
    };
}

}  // namespace

// The songs are listed in an order of their own, which differs from the order of the definitions
// above. Those functions are local to this file, so a new track can only be reached once it is
// added here. Each call builds the whole list afresh.
std::vector<Song> MusicTracks() {
    return {SunnySteps(),    BouncyRoad(),    CandyHop(),       SkyDash(),
            CarnivalMarch(), PaperBoats(),    LemonSwing(),     PebblePop(),
            KiteFestival(),  RocketRollers(), TurboSprinkles(), ConfettiRush()};
}

}  // namespace soundgen
