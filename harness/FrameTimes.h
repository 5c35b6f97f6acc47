#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace Tarnwick {

// The frame lengths of a headless run: a fixed 1/60 s, or, with `--frame-time MIN:MAX`, each
// frame's length drawn uniformly between the two from a source of its own seeded by `--seed`, so
// a run sees slow and uneven frames (a loaded machine, a phone that stalls) and plays the same
// again for the same seed. The game's own random draws are not touched.
//
//     FrameTimes times;
//     if (std::string fault = FrameTimes::Parse("0.05:0.33", seed, &times); !fault.empty()) ...
//     engine.RunFrame(times.Next());
class FrameTimes {
public:
    static constexpr double kFixed = 1.0 / 60.0;
    // The longest frame the engine plays as such (it clamps longer ones).
    static constexpr double kLongest = 1.0 / 3.0;

    // Every frame 1/60 s.
    FrameTimes() = default;

    // `text` is "MIN:MAX" in seconds, two numbers with 0 < MIN <= MAX <= 1/3. Returns the
    // fault, or an empty text when `text` is good (then `times` draws between the two).
    static std::string Parse(const std::string& text, uint64_t seed, FrameTimes* times);

    // The next frame's length in seconds.
    double Next();

private:
    FrameTimes(double shortest, double longest, uint64_t seed);

    double shortest_ = kFixed;
    double longest_ = kFixed;
    std::mt19937_64 random_;
};

}  // namespace Tarnwick
