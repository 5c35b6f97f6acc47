#include "tools/soundgen/MusicTracks.h"

namespace soundgen {

namespace {

// Voices the tracks share; each track picks its own lead.
Instrument PluckBass() {
    return {.waveform = Waveform::Square,
            .envelope = {.attack = 0.004f, .decay = 0.18f, .sustain = 0.45f, .release = 0.05f},
            .cutoffHz = 380.0f,
            .cutoffBoostHz = 900.0f,
            .cutoffDecay = 0.06f,
            .resonance = 1.1f};
}

Instrument RoundBass() {
    return {.waveform = Waveform::Triangle,
            .layerCents = 1200.0f,
            .layerGain = 0.25f,
            .envelope = {.attack = 0.004f, .decay = 0.2f, .sustain = 0.6f, .release = 0.05f},
            .cutoffHz = 1400.0f};
}

Instrument ToyPiano() {
    return {.waveform = Waveform::Sine,
            .fmRatio = 3.5f,
            .fmIndex = 0.35f,
            .envelope = {.attack = 0.002f, .decay = 0.35f, .sustain = 0.0f, .release = 0.05f}};
}

Instrument SoftStab() {
    return {.waveform = Waveform::Square,
            .duty = 0.3f,
            .envelope = {.attack = 0.004f, .decay = 0.12f, .sustain = 0.25f, .release = 0.05f},
            .cutoffHz = 1500.0f,
            .cutoffBoostHz = 1500.0f,
            .cutoffDecay = 0.05f};
}

Instrument WarmPad() {
    return {.waveform = Waveform::Saw,
            .layerCents = 9.0f,
            .layerGain = 0.8f,
            .envelope = {.attack = 0.06f, .decay = 0.3f, .sustain = 0.6f, .release = 0.2f},
            .cutoffHz = 1200.0f};
}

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

std::vector<Song> MusicTracks() {
    return {SunnySteps(), BouncyRoad(), CandyHop(), SkyDash(), CarnivalMarch()};
}

}  // namespace soundgen
