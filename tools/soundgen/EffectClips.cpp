/*
 * Builds one-shot sound effects in memory by laying short synthesised notes, pitch glides and drum
 * hits over one another on a timeline. Each recipe function opens a Clip at the requested rate,
 * describes its voices as Instrument values, drops their rendered buffers in at times in seconds,
 * and returns the mixed buffer. Some recipes finish with an echo over the whole mix, which has to
 * come after the last sound is added. The table at the end pairs the recipes with file names and
 * descriptions, so a caller can render them later at a rate of its choice.
 */
#include "tools/soundgen/EffectClips.h"

#include <cmath>

#include "tools/soundgen/DrumKit.h"
#include "tools/soundgen/Instrument.h"

namespace soundgen {

namespace {

// A clip under construction: sounds are laid in at times given in seconds.
class Clip {
public:
    // Nothing here sizes the buffer for the recipe, so a clip relies on Mix to make room for the
    // sounds laid into it.
    explicit Clip(int sampleRate) : out_(sampleRate, 0) {}

    // Read back from the buffer so that Note renders at the rate the clip is mixed at; a different
    // rate would shift pitch and length.
    int Rate() const { return out_.SampleRate(); }

    // Times are rounded to the nearest sample, so 0.07 s at 44100 Hz lands on sample 3087. They
    // must not be negative, because the cast to size_t would turn a negative index into a huge
    // one.
    void Add(const SampleBuffer& sound, double atSeconds, float gain = 1.0f) {
        out_.Mix(sound, static_cast<size_t>(std::lround(atSeconds * Rate())), gain);
    }

    // The gate is only the held part: the voice's release rings on after it, so a 0.06 s gate with
    // a 0.02 s release fills 0.08 s of the clip.
    void Note(const Instrument& voice, float midi, float gate, double atSeconds,
              float gain = 1.0f) {
        Add(voice.Play(NoteHz(midi), gate, Rate()), atSeconds, gain);
    }

    // Handed out as a mutable reference so a recipe can process the finished mix, as the Echo
    // calls do; sounds added after such a call would miss the effect.
    SampleBuffer& Buffer() { return out_; }

private:
    SampleBuffer out_;
};

// Sustain is zero, so `decay` sets how long the note rings, unless the gate ends first and the
// short release cuts it off. The cutoff starts at 9000 Hz and sinks towards 5000, passing about
// 6470 after 0.05 s.
Instrument Pluck(Waveform waveform, float decay, float duty = 0.5f) {
    return {.waveform = waveform,
            .duty = duty,
            .envelope = {.attack = 0.002f, .decay = decay, .sustain = 0.0f, .release = 0.02f},
            .cutoffHz = 5000.0f,
            .cutoffBoostHz = 4000.0f,
            .cutoffDecay = 0.05f};
}

// The ratio of 3.5 is not a whole number, which puts the overtones off the harmonic series and
// gives the metallic ring. The recipes hold it for less than its 0.6 s decay, so the release ends
// the note: with a 0.05 s gate it fades from about 0.85 of full level.
Instrument Bell() {
    return {.waveform = Waveform::Sine,
            .fmRatio = 3.5f,
            .fmIndex = 0.6f,
            .envelope = {.attack = 0.002f, .decay = 0.6f, .sustain = 0.0f, .release = 0.05f}};
}

SampleBuffer Button(int sampleRate) {
    Clip clip(sampleRate);
    // The pitch starts 12 semitones high and falls back quickly; after 0.012 s it is still about
    // 4.4 semitones above the note.
    const Instrument pop{
        .waveform = Waveform::Sine,
        .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.02f},
        .pitchDropSemitones = 12.0f,
        .pitchTime = 0.012f};
    clip.Note(pop, 79.0f, 0.06f, 0.0);
    // Note 91 is an octave above 79, the same pitch the pop starts its fall from, so the click
    // blends into its onset.
    clip.Note(Pluck(Waveform::Triangle, 0.02f), 91.0f, 0.02f, 0.0, 0.3f);
    return clip.Buffer();
}

// The second note enters 5 ms after the first one's gate closes, while the first still has most of
// its 0.12 s release to run, so the two ring together instead of leaving a gap.
SampleBuffer CollectCoinItem(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument coin{
        .waveform = Waveform::Square,
        .envelope = {.attack = 0.002f, .decay = 0.25f, .sustain = 0.25f, .release = 0.12f},
        .cutoffHz = 6000.0f};
    clip.Note(coin, 83.0f, 0.05f, 0.0, 0.8f);    // B5
    clip.Note(coin, 88.0f, 0.16f, 0.055, 0.8f);  // E6
    // An octave above the E6 and started with it, so it is heard as sparkle on that note and not
    // as a third one.
    clip.Note(Bell(), 100.0f, 0.05f, 0.055, 0.25f);
    return clip.Buffer();
}

SampleBuffer EnableMagnetMode(int sampleRate) {
    Clip clip(sampleRate);
    // Tremolo of depth 0.6 swings the level between full and 0.4, about five times during the 0.32
    // s glide.
    const Instrument wobble{
        .waveform = Waveform::Saw,
        .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.8f, .release = 0.08f},
        .cutoffHz = 2500.0f,
        .resonance = 2.0f,
        .tremoloHz = 16.0f,
        .tremoloDepth = 0.6f};
    clip.Add(wobble.Slide(NoteHz(57.0f), NoteHz(81.0f), 0.32f, sampleRate), 0.0, 0.7f);
    const Instrument zing = Pluck(Waveform::Square, 0.18f, 0.25f);
    // Picks up the pitch the glide ended on, 20 ms after its gate closes and still under its
    // release; the next note is a fifth higher.
    clip.Note(zing, 81.0f, 0.1f, 0.34);
    clip.Note(zing, 88.0f, 0.2f, 0.41);
    return clip.Buffer();
}

SampleBuffer EnableShieldMode(int sampleRate) {
    Clip clip(sampleRate);
    // The glide covers two octaves in 0.12 s, short enough to be heard as a bubble and not as a
    // sweep.
    const Instrument bloop{
        .waveform = Waveform::Sine,
        .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.05f}};
    clip.Add(bloop.Slide(NoteHz(60.0f), NoteHz(84.0f), 0.12f, sampleRate), 0.0, 0.7f);
    const Instrument shimmer{
        .waveform = Waveform::Triangle,
        .layerCents = 12.0f,
        .layerGain = 0.7f,
        .envelope = {.attack = 0.03f, .decay = 0.3f, .sustain = 0.5f, .release = 0.25f},
        .tremoloHz = 11.0f,
        .tremoloDepth = 0.5f};
    // C6, E6 and G6 enter at 0.1 s, just before the glide's gate closes. Three voices at 0.35 add
    // up to about one full-level voice.
    for (float note : {84.0f, 88.0f, 91.0f}) {
        clip.Note(shimmer, note, 0.3f, 0.1, 0.35f);
    }
    // Attack and decay add up to the 0.35 s gate used below, so the noise has swelled and died
    // away by the time the release begins. The sine still sounds under the noise at the note's
    // pitch.
    const Instrument whoosh{
        .waveform = Waveform::Sine,
        .noiseGain = 1.0f,
        .envelope = {.attack = 0.15f, .decay = 0.2f, .sustain = 0.0f, .release = 0.05f},
        .cutoffHz = 1500.0f,
        .cutoffBoostHz = 3000.0f,
        .cutoffDecay = 0.2f,
        .gain = 0.15f};
    clip.Note(whoosh, 60.0f, 0.35f, 0.0);
    return clip.Buffer();
}

// A hit bouncing off the shield: a glassy double ping (FM, like a struck glass ball) over a
// short rubbery boing, brighter and softer than the bonk of a segment lost.
SampleBuffer ShieldBlock(int sampleRate) {
    Clip clip(sampleRate);
    // The pings start 0.07 s apart and last 0.09 s with their release, so they overlap slightly.
    // The second is a fifth higher and quieter.
    const Instrument glass{
        .waveform = Waveform::Sine,
        .fmRatio = 2.76f,
        .fmIndex = 0.9f,
        .envelope = {.attack = 0.001f, .decay = 0.22f, .sustain = 0.0f, .release = 0.04f}};
    clip.Note(glass, 93.0f, 0.05f, 0.0, 0.6f);     // A6
    clip.Note(glass, 100.0f, 0.05f, 0.07, 0.45f);  // E7
    // Vibrato eases in over 0.15 s, so across this 0.14 s glide the wobble grows from nothing to
    // about 56 of its 60 cents.
    const Instrument boing{
        .waveform = Waveform::Triangle,
        .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.5f, .release = 0.05f},
        .vibratoHz = 18.0f,
        .vibratoCents = 60.0f};
    clip.Add(boing.Slide(NoteHz(62.0f), NoteHz(74.0f), 0.14f, sampleRate), 0.0, 0.5f);
    clip.Buffer().Echo(0.09, 0.25f, 0.25f, false);
    return clip.Buffer();
}

// Rises an octave from C5, the same note the segment-lost sound falls from, so the two read as a
// pair. The pluck comes in 10 ms before the glide's gate closes, an octave above its last pitch.
SampleBuffer AddPencilBody(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument chirp{
        .waveform = Waveform::Square,
        .duty = 0.25f,
        .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.04f},
        .cutoffHz = 5000.0f};
    clip.Add(chirp.Slide(NoteHz(72.0f), NoteHz(84.0f), 0.07f, sampleRate), 0.0, 0.8f);
    clip.Note(Pluck(Waveform::Triangle, 0.03f), 96.0f, 0.02f, 0.06, 0.3f);
    return clip.Buffer();
}

// Drops 18 semitones, from about 523 Hz to 185 Hz, with a noise burst at the very start that is
// over well before the glide is.
SampleBuffer RemovePencilBody(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument bonk{
        .waveform = Waveform::Triangle,
        .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.5f, .release = 0.05f}};
    clip.Add(bonk.Slide(NoteHz(72.0f), NoteHz(54.0f), 0.12f, sampleRate), 0.0);
    const Instrument crunch{
        .waveform = Waveform::Sine,
        .noiseGain = 1.0f,
        .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.02f},
        .cutoffHz = 2500.0f,
        .gain = 0.5f};
    clip.Note(crunch, 60.0f, 0.05f, 0.0);
    return clip.Buffer();
}

SampleBuffer ReachedFinishLine(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument bright = Pluck(Waveform::Square, 0.3f, 0.25f);
    // The run is spaced 0.07 s apart, so its notes start at 0, 0.07, 0.14 and 0.21 s. The held
    // note, cymbal and kick at 0.28 s fall on the next beat of that spacing and must move if it
    // changes.
    const float run[] = {79.0f, 84.0f, 88.0f, 91.0f};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        clip.Note(bright, run[i], 0.06f, 0.07 * i, 0.6f);
    }
    const Instrument held{
        .waveform = Waveform::Square,
        .duty = 0.25f,
        .envelope = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.5f, .release = 0.2f},
        .cutoffHz = 4500.0f,
        .vibratoHz = 6.0f,
        .vibratoCents = 15.0f};
    clip.Note(held, 96.0f, 0.3f, 0.28, 0.45f);
    clip.Add(DrumKit::HiHat(sampleRate, true), 0.28, 0.5f);
    clip.Add(DrumKit::Kick(sampleRate), 0.28, 0.6f);
    return clip.Buffer();
}

SampleBuffer PlayerDied(int sampleRate) {
    Clip clip(sampleRate);
    // The cutoff starts at 2700 Hz and closes towards 900 on each glide, which is what makes the
    // "wah".
    const Instrument wah{
        .waveform = Waveform::Saw,
        .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.8f, .release = 0.08f},
        .cutoffHz = 900.0f,
        .cutoffBoostHz = 1800.0f,
        .cutoffDecay = 0.08f,
        .resonance = 1.5f,
        .vibratoHz = 7.0f,
        .vibratoCents = 25.0f};
    // The glides start 0.25 s apart and last 0.26 s with their release, so they join without a
    // gap. The first two sink a semitone and the last sinks five.
    clip.Add(wah.Slide(NoteHz(67.0f), NoteHz(66.0f), 0.18f, sampleRate), 0.05, 0.6f);
    clip.Add(wah.Slide(NoteHz(64.0f), NoteHz(63.0f), 0.18f, sampleRate), 0.3, 0.6f);
    clip.Add(wah.Slide(NoteHz(60.0f), NoteHz(55.0f), 0.45f, sampleRate), 0.55, 0.6f);
    // Added last but placed at time zero: the order of the calls does not set the order of the
    // sounds, only the times do.
    clip.Add(DrumKit::Kick(sampleRate), 0.0, 0.8f);
    clip.Add(DrumKit::Snare(sampleRate), 0.0, 0.4f);
    return clip.Buffer();
}

SampleBuffer LevelCompleted(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument brass{
        .waveform = Waveform::Square,
        .duty = 0.3f,
        .layerCents = 8.0f,
        .layerGain = 0.6f,
        .envelope = {.attack = 0.008f, .decay = 0.15f, .sustain = 0.6f, .release = 0.15f},
        .cutoffHz = 3000.0f,
        .cutoffBoostHz = 2500.0f,
        .vibratoHz = 5.5f,
        .vibratoCents = 12.0f};
    const float rise[] = {72.0f, 76.0f, 79.0f};  // C5 E5 G5
    // Pickup notes are 0.11 s apart, and the C6 after the loop continues that spacing at 0.33 s.
    for (int i = 0; i < 3; ++i) {
        clip.Note(brass, rise[i], 0.09f, 0.11 * i, 0.5f);
    }
    clip.Note(brass, 84.0f, 0.12f, 0.33, 0.5f);
    clip.Note(brass, 79.0f, 0.09f, 0.5, 0.5f);
    // The final chord, the second bass note, the bell, the kick and the cymbal all start at 0.62
    // s, so shifting the ending means changing them together. Its four notes are quieter than the
    // single ones because their levels add up.
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        clip.Note(brass, note, 0.7f, 0.62, 0.3f);
    }
    const Instrument bass = Pluck(Waveform::Triangle, 0.5f);
    clip.Note(bass, 48.0f, 0.3f, 0.0, 0.6f);
    clip.Note(bass, 48.0f, 0.6f, 0.62, 0.7f);
    clip.Note(Bell(), 96.0f, 0.3f, 0.62, 0.3f);
    clip.Add(DrumKit::Snare(sampleRate), 0.44, 0.3f);
    clip.Add(DrumKit::Snare(sampleRate), 0.5, 0.4f);
    clip.Add(DrumKit::Kick(sampleRate), 0.62, 0.7f);
    clip.Add(DrumKit::HiHat(sampleRate, true), 0.62, 0.5f);
    clip.Buffer().Echo(0.16, 0.25f, 0.25f, false);
    return clip.Buffer();
}

SampleBuffer LevelFailed(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument trombone{
        .waveform = Waveform::Saw,
        .envelope = {.attack = 0.03f, .decay = 0.1f, .sustain = 0.8f, .release = 0.12f},
        .cutoffHz = 1100.0f,
        .cutoffBoostHz = 600.0f,
        .cutoffDecay = 0.15f,
        .vibratoHz = 5.0f,
        .vibratoCents = 20.0f};
    // The notes start 0.3 s apart but last 0.37 s with their release, so each one smears into the
    // next as a slide trombone would.
    const float fall[] = {67.0f, 66.0f, 65.0f};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i) {
        clip.Note(trombone, fall[i], 0.25f, 0.3 * i, 0.6f);
    }
    // The last note continues the semitone fall from E4 at 0.9 s, the next beat after the loop,
    // and more than doubles the vibrato for the final wobble.
    Instrument last = trombone;
    last.vibratoCents = 45.0f;
    clip.Add(last.Slide(NoteHz(64.0f), NoteHz(63.0f), 0.7f, sampleRate), 0.9, 0.6f);
    return clip.Buffer();
}

SampleBuffer Rewarded(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument coin{
        .waveform = Waveform::Square,
        .envelope = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.0f, .release = 0.05f},
        .cutoffHz = 6500.0f};
    const float notes[] = {84.0f, 88.0f, 91.0f, 93.0f, 96.0f, 100.0f};  // C6 .. E7
    // Bells double the blips an octave up. The blips end at 0.375 s, and the closing bell at 0.45
    // s takes what would be the seventh place in the run.
    for (int i = 0; i < 6; ++i) {
        clip.Note(coin, notes[i], 0.04f, 0.075 * i, 0.45f);
        clip.Note(Bell(), notes[i] + 12.0f, 0.04f, 0.075 * i, 0.12f);
    }
    clip.Note(Bell(), 103.0f, 0.2f, 0.45, 0.3f);
    return clip.Buffer();
}

SampleBuffer Tick(int sampleRate) {
    Clip clip(sampleRate);
    // The knock is over in about 17 ms and the noise snap in 10, so their envelopes are a fraction
    // of those used elsewhere; a slower attack would swallow the click.
    const Instrument knock{
        .waveform = Waveform::Sine,
        .envelope = {.attack = 0.0005f, .decay = 0.012f, .sustain = 0.0f, .release = 0.005f}};
    clip.Note(knock, 97.0f, 0.012f, 0.0);
    const Instrument snap{
        .waveform = Waveform::Sine,
        .noiseGain = 1.0f,
        .envelope = {.attack = 0.0005f, .decay = 0.006f, .sustain = 0.0f, .release = 0.004f},
        .cutoffHz = 6000.0f,
        .gain = 0.4f};
    clip.Note(snap, 60.0f, 0.006f, 0.0);
    // Silence adds no sound; it is mixed in to stretch the clip to 40 ms, past the end of the
    // click itself.
    clip.Buffer().Mix(SampleBuffer::Silence(sampleRate, 0.04), 0);
    return clip.Buffer();
}

SampleBuffer Unlock(int sampleRate) {
    Clip clip(sampleRate);
    const Instrument sweep{
        .waveform = Waveform::Triangle,
        .envelope = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.5f, .release = 0.1f},
        .tremoloHz = 20.0f,
        .tremoloDepth = 0.4f};
    clip.Add(sweep.Slide(NoteHz(60.0f), NoteHz(84.0f), 0.3f, sampleRate), 0.0, 0.35f);
    // Bells start at 0.2 s, under the tail of the sweep, and step by 0.07 s up to 0.48 s; the
    // chord at 0.55 s falls exactly where a sixth bell would.
    const float sparkle[] = {84.0f, 88.0f, 91.0f, 96.0f, 100.0f};  // C6 E6 G6 C7 E7
    for (int i = 0; i < 5; ++i) {
        clip.Note(Bell(), sparkle[i], 0.05f, 0.2 + 0.07 * i, 0.5f);
    }
    const Instrument chord = Pluck(Waveform::Square, 0.5f, 0.25f);
    for (float note : {72.0f, 76.0f, 79.0f}) {
        clip.Note(chord, note, 0.35f, 0.55, 0.25f);
    }
    clip.Buffer().Echo(0.12, 0.3f, 0.3f, false);
    return clip.Buffer();
}

}  // namespace

// Nothing is rendered here: an entry holds a pointer to its recipe, and the samples are made when
// the caller calls it with a sample rate. A new recipe stays unreachable until it is listed here.
std::vector<EffectClip> EffectClips() {
    return {
        {"button", "a round pop with a little click: any screen button", Button},
        {"collect_coin_item", "two quick rising square notes (B5, E6): a coin taken",
         CollectCoinItem},
        {"enable_magnet_mode", "a wobbling saw sweep up into a bright zing: the magnet taken",
         EnableMagnetMode},
        {"enable_shield_mode", "a bubble bloop under a shimmering chord: the shield taken",
         EnableShieldMode},
        {"shield_block", "a glassy double ping over a boing: a hit the shield takes", ShieldBlock},
        {"add_pencil_body", "a short upward chirp: one body segment gained", AddPencilBody},
        {"remove_pencil_body", "a falling bonk with a crunch: one body segment lost",
         RemovePencilBody},
        {"reached_finish_line", "a quick rising run and a held high note with a cymbal",
         ReachedFinishLine},
        {"player_died", "a thump and a falling wah-wah: the last segment lost", PlayerDied},
        {"level_completed", "a brass fanfare ending on a major chord", LevelCompleted},
        {"level_failed", "a sad trombone that sinks and wobbles", LevelFailed},
        {"rewarded", "a rising shower of coin blips: coins being added", Rewarded},
        {"tick", "a tiny wooden click: the character carousel snaps", Tick},
        {"unlock", "a shimmering sweep, a bell sparkle and a chord: a character unlocked", Unlock},
    };
}

}  // namespace soundgen
