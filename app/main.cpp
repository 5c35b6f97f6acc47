// Tarnwick's entry point: reads the command line, picks a backend and runs the main loop.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Harness.h"
#include "engine/core/Random.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 600;
    std::string scene = Tarnwick::kFirstScene;
    uint64_t seed = 0;
    bool seeded = false;
};

int RunHeadless(const Options& options) {
    engine::Harness harness;
    Tarnwick::RegisterScenes(harness.GetEngine().Scenes());
    harness.LoadScene(options.scene);
    int frame = 0;
    for (; frame < options.frames && !harness.GetEngine().QuitRequested(); ++frame) {
        harness.Step();
    }
    std::printf("tarnwick: ran %d headless frames of scene \"%s\"\n", frame, options.scene.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tarnwick: a pencil runner"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window, at fixed 1/60 s frames");
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::PositiveNumber);
    app.add_option("--scene", options.scene, "Start in this scene");
    auto* seed = app.add_option("--seed", options.seed, "Fix every random draw");
    CLI11_PARSE(app, argc, argv);

    if (*seed) {
        engine::Random::Seed(options.seed);
    }
    if (!options.headless) {
        std::printf("tarnwick: the window is not built yet; running the headless loop\n");
    }
    return RunHeadless(options);
}
