#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How a desktop ad SDK behaves in place of the real network: every ad request takes about
// `loadSeconds` (±25 %), fails outright with `failureRate` (a network error), and otherwise
// fills with `fillRate` (else "no fill"). A rewarded video runs `videoSeconds` before it can
// be closed with its reward.
//
// A scripted network (the headless backend: tests and the bot) decides nothing by itself:
// initialisation and ad requests stay pending until the script settles them.
struct SimulatedAdNetwork {
    std::string name = "Ad network";  // shown on the ad's overlay
    double fillRate = 0.9;
    double failureRate = 0.02;
    double loadSeconds = 1.0;
    double initializeSeconds = 0.3;
    float videoSeconds = 5.0f;
    bool scripted = false;
    uint64_t seed = 0;  // 0 seeds from the system's random device

    // Whether the program shows a window (the desktop build), where simulated ads can be seen
    // and clicked; headless runs (tests, the bot) script their networks instead.
    static bool WindowShown();

    // What became of one request, from two uniform draws in [0, 1).
    enum class Outcome { Filled, NoFill, Failed };
    Outcome Decide(double failureDraw, double fillDraw) const {
        if (failureDraw < failureRate) {
            return Outcome::Failed;
        }
        return fillDraw < fillRate ? Outcome::Filled : Outcome::NoFill;
    }
};

}  // namespace engine
