/*
 * Turns a Song's text patterns into audio. FindError parses the melody and measures the patterns
 * without making sound; Render does not call it, so a song should pass it first, because the
 * renderer indexes patterns by step without checking their length. Rendering turns degrees into
 * semitones through the song's scale, plays each note or drum hit into a loop-length track, and
 * wraps the tails round to the start. The lead has its own track so that the echo touches nothing
 * else, and the mix is levelled and saturated last.
 */
#include "tools/soundgen/Sequencer.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Random.h"
#include "tools/soundgen/DrumKit.h"

namespace soundgen {

namespace {

constexpr int kStepsPerBar = 16;
using Scale = std::array<int, 7>;

// Semitones above the tonic of each degree, in the order of Mode.
constexpr Scale kScales[] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 4, 6, 7, 9, 11},  // Lydian
    {0, 2, 4, 5, 7, 9, 10},  // Mixolydian
};

// The reference points into a static table, so Renderer can keep it. A new Mode needs its row at
// the same position in kScales.
const Scale& ScaleOf(Mode mode) {
    return kScales[static_cast<int>(mode)];
}

// Rounds down where plain division rounds towards zero, so degrees below the tonic land in the
// octave beneath: -1 / 7 gives -1 here, not 0.
int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Semitones above the tonic of scale degree `degree` (any integer; 7 is the octave).
int DegreeSemitones(int degree, const Scale& scale) {
    const int octave = FloorDiv(degree, 7);
    // In major, degree -1 is octave -1 and scale entry 6, so -12 + 11 = -1; degree 8 is 12 + 2 =
    // 14.
    return 12 * octave + scale[degree - 7 * octave];
}

// Start and length are in sixteenth steps, with the start counted from the top of the loop; the
// pitch is relative to the tonic.
struct NoteEvent {
    int step;
    int length;
    int semitones;
};

// A degree token such as "4", "-1" or "3#" as semitones above the tonic.
int TokenSemitones(std::string_view token, const Scale& scale) {
    int shift = 0;
    // The accidental comes off before std::stoi reads the number, which throws if none is there.
    // In major, "3#" becomes 5 + 1 = 6. The token must not be empty.
    if (token.back() == '#' || token.back() == 'b') {
        shift = token.back() == '#' ? 1 : -1;
        token.remove_suffix(1);
    }
    return DegreeSemitones(std::stoi(std::string(token)), scale) + shift;
}

// `steps` counts rests and holds as well as notes, so FindError can compare it with the length of
// the bars.
struct Melody {
    std::vector<NoteEvent> notes;
    int steps = 0;
};

Melody ParseMelody(const std::string& text, const Scale& scale) {
    std::vector<NoteEvent> notes;
    std::istringstream words(text);
    std::string word;
    int step = 0;
    while (words >> word) {
        // Bar marks take no time, so a hold can carry a note across one.
        if (word == "|") {
            continue;
        }
        if (word == "-") {
            // A hold only lengthens a note that is still sounding, never one before a rest.
            if (!notes.empty() && notes.back().step + notes.back().length == step) {
                notes.back().length += 2;
            }
            // Time moves on even when there was nothing to lengthen, so a hold after a rest acts
            // as more rest.
            step += 2;
            continue;
        }
        const size_t comma = word.find(',');
        const std::string halves[2] = {word.substr(0, comma),
                                       comma == std::string::npos ? "" : word.substr(comma + 1)};
        const int length = comma == std::string::npos ? 2 : 1;
        for (const std::string& half : halves) {
            if (!half.empty() && half != ".") {
                notes.push_back({step, length, TokenSemitones(half, scale)});
            }
            // The empty second half of a token without a comma takes no time, while '.' advances
            // the step without adding a note. Thus ".,5" is one silent step and then a one-step
            // note.
            if (!half.empty()) {
                step += length;
            }
        }
    }
    return {notes, step};
}

// The chord of scale degree `root` as semitones above the tonic: root, third, fifth.
std::vector<int> ChordTones(int root, const Scale& scale) {
    return {DegreeSemitones(root, scale), DegreeSemitones(root + 2, scale),
            DegreeSemitones(root + 4, scale)};
}

// How many steps a pattern's note at `step` lasts, counting the '-' after it.
int HeldSteps(const std::string& pattern, int step) {
    // The count stops at the end of the bar, so a '-' opening the next bar does not extend the
    // note. "R---" gives 4.
    int length = 1;
    while (step + length < kStepsPerBar && pattern[step + length] == '-') {
        ++length;
    }
    return length;
}

// Renders one song. It keeps a reference to the song, which must outlive it, and its arpeggio
// position runs on from bar to bar, so the bars have to be rendered in order and a second Render
// would not start the arpeggio afresh.
class Renderer {
public:
    explicit Renderer(const Song& song)
        : song_(song),
          scale_(ScaleOf(song.mode)),
          stepSeconds_(static_cast<float>(song.samplesPerStep) / song.sampleRate) {}

    SampleBuffer Render(float peak) {
        SampleBuffer leadTrack(song_.sampleRate, song_.LoopSamples());
        SampleBuffer backing(song_.sampleRate, song_.LoopSamples());
        RenderMelody(leadTrack);
        // The echo runs on the finished lead, before leadGain is applied, so the gain scales notes
        // and repeats alike. The default 3 steps of 2625 samples at 22050 Hz make a delay of about
        // 0.36 s.
        leadTrack.Echo(song_.echoSteps * stepSeconds_, 0.3f, 0.3f, true);
        for (int bar = 0; bar < song_.Bars(); ++bar) {
            RenderBass(backing, bar);
            RenderComp(backing, bar);
            RenderDrums(backing, bar);
        }
        SampleBuffer mix(song_.sampleRate, song_.LoopSamples());
        mix.MixWrapped(leadTrack, 0, song_.leadGain);
        mix.MixWrapped(backing, 0);
        // Saturation bends louder samples more, so the mix is first brought to full scale to make
        // `drive` act the same whatever the gains add up to. The second Normalize then sets the
        // requested peak.
        mix.Normalize(1.0f);
        mix.Saturate(song_.drive);
        mix.Normalize(peak);
        return mix;
    }

private:
    // Works for a step within a bar or within the loop, because a bar is a whole number of
    // four-step beats.
    static bool IsSwung(int step) { return step % 4 == 2; }

    // Where step `step` of the loop falls, in steps, once swung.
    float StepPosition(int step) const {
        return static_cast<float>(step) + (IsSwung(step) ? song_.swing : 0.0f);
    }

    size_t StepOffset(int step) const {
        const size_t straight = static_cast<size_t>(step) * song_.samplesPerStep;
        if (!IsSwung(step)) {
            return straight;
        }
        // With a swing of 0.6 and 2625 samples per step, step 2 starts at 5250 + 1575 = 6825. The
        // steps around it stay put.
        return straight + static_cast<size_t>(std::lround(song_.swing * song_.samplesPerStep));
    }

    size_t StepOffset(int bar, int step) const { return StepOffset(bar * kStepsPerBar + step); }

    // Plays a note from step `step` of the loop that lasts `steps` steps, of which it is held
    // for the part `legato`.
    void PlayNote(SampleBuffer& track, const Instrument& voice, int midi, int step, int steps,
                  float legato, float gain) const {
        // Measuring between swung positions keeps a note's end in line with the next start. At a
        // swing of 0.5, a two-step note from step 0 lasts 2.5 steps and one from step 2 lasts 1.5.
        const float length = StepPosition(step + steps) - StepPosition(step);
        const float gate = length * stepSeconds_ * legato;
        track.MixWrapped(voice.Play(NoteHz(static_cast<float>(midi)), gate, song_.sampleRate),
                         StepOffset(step), gain);
    }

    void RenderMelody(SampleBuffer& track) const {
        for (const NoteEvent& note : ParseMelody(song_.melody, scale_).notes) {
            // The gain is 1 because Render applies leadGain later, when it mixes the lead track
            // in.
            PlayNote(track, song_.lead, song_.tonic + 12 + note.semitones, note.step, note.length,
                     0.85f, 1.0f);
        }
    }

    // Each bar reads the same 16-step pattern against its own chord. With tonic 60 in major, chord
    // 4 has its root at 7 and plays 'R' as 36 + 7 = 43; chord 5 has it at 9, so the base drops to
    // 24 and 'R' is 33.
    void RenderBass(SampleBuffer& track, int bar) const {
        const std::vector<int> chord = ChordTones(song_.chords[bar], scale_);
        // Keep the bass low: roots above the fifth of the key drop an octave.
        const int base = song_.tonic - 24 + (chord[0] > 7 ? -12 : 0);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char symbol = song_.bass[step];
            int interval = 0;
            switch (symbol) {
                case 'R':
                    interval = chord[0];
                    break;
                case 'T':
                    interval = chord[1];
                    break;
                case 'F':
                    interval = chord[2];
                    break;
                case 'O':
                    interval = chord[0] + 12;
                    break;
                default:
                    // Holds and rests start nothing; this moves on to the next step, and HeldSteps
                    // has already counted the holds into the note before them.
                    continue;
            }
            PlayNote(track, song_.bassVoice, base + interval, bar * kStepsPerBar + step,
                     HeldSteps(song_.bass, step), 0.8f, song_.bassGain);
        }
    }

    void RenderComp(SampleBuffer& track, int bar) {
        const std::vector<int> chord = ChordTones(song_.chords[bar], scale_);
        const int base = song_.tonic;
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char symbol = song_.comp[step];
            const int held = HeldSteps(song_.comp, step);
            if (symbol == 'x') {
                // The fold turns major chord 4 from 7, 11, 14 into 7, 11, 2. It relies on tones of
                // zero or above, since % keeps the sign of a negative one. Each of the three notes
                // gets a third of compGain, so a chord is no louder in total than that gain
                // allows.
                for (int tone : chord) {
                    // Voice every chord within one octave above the tonic, so chords move
                    // by small steps instead of jumping.
                    PlayNote(track, song_.compVoice, base + tone % 12, bar * kStepsPerBar + step,
                             held, 0.7f, song_.compGain / 3.0f);
                }
            } else if (symbol == 'a') {
                // Runs through the chord, then through it again an octave up, and repeats after
                // six notes: 0, 4, 7, 12, 16, 19 on the tonic chord in major. The index is not
                // reset when the chord changes, so a new bar picks up the pattern where the last
                // one left it.
                const int tone = chord[arpeggioIndex_ % 3] + 12 * ((arpeggioIndex_ / 3) % 2);
                ++arpeggioIndex_;
                PlayNote(track, song_.compVoice, base + tone, bar * kStepsPerBar + step, held, 0.8f,
                         song_.compGain / 2.0f);
            }
        }
    }

    void RenderDrums(SampleBuffer& track, int bar) {
        const bool lastBar = bar == song_.Bars() - 1;
        const std::string& snare =
            lastBar && !song_.snareFill.empty() ? song_.snareFill : song_.snare;
        for (int step = 0; step < kStepsPerBar; ++step) {
            const size_t at = StepOffset(bar, step);
            HitIf(track, song_.kick, step, kick_, at, 1.0f);
            HitIf(track, snare, step, snare_, at, 0.55f);
            HitIf(track, song_.clap, step, clap_, at, 0.4f);
            HitIf(track, song_.woodBlock, step, woodBlock_, at, 0.35f);
            HitIf(track, song_.shaker, step, shaker_, at, 0.3f);
            // Open hats are handled here because HitIf ignores 'o'. The empty check must come
            // first, as an unused hat line has no character to read.
            if (!song_.hat.empty() && song_.hat[step] == 'o') {
                track.MixWrapped(openHat_, at, song_.drumGain * 0.22f);
            } else {
                HitIf(track, song_.hat, step, hat_, at, 0.3f);
            }
        }
    }

    void HitIf(SampleBuffer& track, const std::string& pattern, int step, const SampleBuffer& hit,
               size_t at, float gain) const {
        // An empty pattern means the song does not use this drum.
        if (pattern.empty()) {
            return;
        }
        const char symbol = pattern[step];
        if (symbol == 'x' || symbol == 'g') {
            // With the default drumGain of 0.6, a soft snare lands at 0.6 * 0.55 * 0.35, about
            // 0.12.
            track.MixWrapped(hit, at, song_.drumGain * gain * (symbol == 'g' ? 0.35f : 1.0f));
        }
    }

    // Members are initialised in the order declared here, so song_ has to stay above the drum
    // buffers, which read its sample rate. Each drum sound is made once and reused for all its
    // hits.
    const Song& song_;
    const Scale& scale_;
    float stepSeconds_;
    int arpeggioIndex_ = 0;
    SampleBuffer kick_ = DrumKit::Kick(song_.sampleRate);
    SampleBuffer snare_ = DrumKit::Snare(song_.sampleRate);
    SampleBuffer clap_ = DrumKit::Clap(song_.sampleRate);
    SampleBuffer hat_ = DrumKit::HiHat(song_.sampleRate, false);
    SampleBuffer openHat_ = DrumKit::HiHat(song_.sampleRate, true);
    SampleBuffer woodBlock_ = DrumKit::WoodBlock(song_.sampleRate);
    SampleBuffer shaker_ = DrumKit::Shaker(song_.sampleRate);
};

}  // namespace

std::string Sequencer::FindError(const Song& song) {
    const int steps = song.Bars() * kStepsPerBar;
    if (song.Bars() == 0) {
        return "has no bars";
    }
    if (ParseMelody(song.melody, ScaleOf(song.mode)).steps != steps) {
        return "melody does not fill its " + std::to_string(song.Bars()) + " bars exactly";
    }
    const std::pair<const char*, const std::string*> patterns[] = {{"bass", &song.bass},
                                                                   {"comp", &song.comp},
                                                                   {"kick", &song.kick},
                                                                   {"snare", &song.snare},
                                                                   {"hat", &song.hat},
                                                                   {"clap", &song.clap},
                                                                   {"wood block", &song.woodBlock},
                                                                   {"shaker", &song.shaker},
                                                                   {"snare fill", &song.snareFill}};
    for (const auto& [name, pattern] : patterns) {
        // Empty passes here because the drum lines and the fill are optional.
        if (!pattern->empty() && pattern->size() != kStepsPerBar) {
            return std::string(name) + " pattern is not 16 steps long";
        }
    }
    // These two have no empty check in RenderBass and RenderComp, so they must be present; a
    // silent part is written as sixteen dots.
    if (song.bass.empty() || song.comp.empty()) {
        return "needs a bass and a comp pattern";
    }
    return "";
}

SampleBuffer Sequencer::Render(const Song& song, float peak) {
    // A new Renderer for each call starts the arpeggio from its first note.
    Renderer renderer(song);
    return renderer.Render(peak);
}

}  // namespace soundgen
