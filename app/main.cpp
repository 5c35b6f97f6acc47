// Tarnwick's entry point: reads the command line, picks the window or the headless backend and
// runs the main loop.

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/StoreSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/ScriptedAdNetworks.h"
#include "game/bot/TestingLevelOption.h"
#include "game/level/LevelTable.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GameFiles.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/ServicesSettings.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 600;
    bool framesGiven = false;
    std::string scene = Tarnwick::kFirstScene;
    bool sceneGiven = false;
    bool demo = false;
    std::string screenshot;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    bool notifications = false;
    bool autoplay = false;
    int levels = 0;  // 0: no limit
    int level = 0;   // 0: the saved level
};

// Writes the frame drawn in frame `frame` to a PNG, after drawing and before it is shown. It
// joins the engine before the renderer so that its EndFrame comes before the renderer's present.
class FrameGrab : public engine::EngineSystem {
public:
    FrameGrab(std::string path, uint64_t frame) : path_(std::move(path)), frame_(frame) {}
    bool Written() const { return written_; }

    void EndFrame() override {
        engine::Renderer* renderer = engine::Renderer::Current();
        if (path_.empty() || engine::Time::FrameCount() != frame_ || !renderer) {
            return;
        }
        written_ = renderer->CaptureScreen().WritePng(path_);
    }

private:
    std::string path_;
    uint64_t frame_;
    bool written_ = false;
};

// The engine with the systems every run has, in frame order: the level option, input, UI, the
// network, sound, reminders, physics (fixed steps), saving the settings, the scripted ad
// networks of a run without a window, the optional frame grab, drawing. The settings store
// outlives the engine, so that what the game writes on its way out is flushed when the store
// closes; the ad networks go after the scenes (whose adapters use them) and before the engine.
struct Program {
    std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::OpenDefault();
    engine::Engine engine;
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::HttpClient http;
    engine::AudioSystem audio;
    engine::PhysicsWorld physics;
    engine::StoreSystem saving;
    std::unique_ptr<Tarnwick::TestingLevelOption> levelOption;
    std::unique_ptr<Tarnwick::ScriptedAdNetworks> ads;
    std::unique_ptr<FrameGrab> grab;
    std::unique_ptr<engine::Renderer> renderer;

    Program(const Options& options, const Tarnwick::ServicesSettings& settings,
            std::unique_ptr<engine::RenderBackend> backend) {
        engine::KeyValueStore::SetCurrent(store.get());
        Tarnwick::RegisterScenes(engine.Scenes(), settings);
        Tarnwick::RegisterDemoScene(engine.Scenes());
        if (options.level > 0) {
            levelOption = std::make_unique<Tarnwick::TestingLevelOption>(options.level);
            engine.AddSystem(*levelOption);
        }
        engine.AddSystem(input);
        engine.AddSystem(ui);
        engine.AddSystem(http);
        engine.AddSystem(audio);
        engine.AddSystem(engine::DesktopNotifications::ForDataDirectory());
        engine.AddSystem(physics);
        engine.AddSystem(saving);
        if (options.headless) {
            ads = std::make_unique<Tarnwick::ScriptedAdNetworks>(
                settings.ads, options.seedGiven ? options.seed : std::random_device{}());
            engine.AddSystem(*ads);
        }
        if (!options.screenshot.empty()) {
            grab = std::make_unique<FrameGrab>(options.screenshot, options.frames);
            engine.AddSystem(*grab);
        }
        renderer = std::make_unique<engine::Renderer>(std::move(backend));
        engine.AddSystem(*renderer);
    }

    // The scenes go first, while the systems their components talk to on the way out still
    // exist.
    ~Program() {
        engine.Scenes().UnloadAll();
        engine::KeyValueStore::SetCurrent(nullptr);
    }

    // The chosen scene. In the window, the play command shows the demo while the first scene
    // has nothing to look at yet (no camera).
    void LoadFirstScene(const Options& options) {
        std::string scene = options.demo ? Tarnwick::kDemoScene : options.scene;
        engine.Scenes().LoadSceneNow(scene);
        if (!options.headless && !options.demo && !options.sceneGiven && !options.autoplay &&
            !engine::Camera::Main()) {
            engine::LogInfo("the \"" + scene +
                            "\" scene has nothing to show yet; showing the demo");
            engine.Scenes().LoadSceneNow(Tarnwick::kDemoScene);
        }
        if (options.autoplay) {
            Tarnwick::AutoplayBot::Create(options.levels, [](const Tarnwick::LevelResult& result) {
                std::puts(result.Line().c_str());
                std::fflush(stdout);
            });
        }
    }

    int Finish(const Options& options) const {
        if (grab && !grab->Written()) {
            std::fprintf(stderr, "tarnwick: no screenshot was written to %s\n",
                         options.screenshot.c_str());
            return 1;
        }
        return 0;
    }
};

int RunHeadless(const Options& options, const Tarnwick::ServicesSettings& settings) {
    engine::Platform::SetUrlHandler([](const std::string& address) {
        engine::LogInfo("headless run, not opening " + address);
        return true;
    });
    Program program(options, settings, std::make_unique<engine::HeadlessRenderBackend>());
    program.LoadFirstScene(options);
    // The bot plays until its levels are done, unless a number of frames was given.
    const bool unlimited = options.autoplay && !options.framesGiven;
    int frame = 0;
    for (; (unlimited || frame < options.frames) && !program.engine.QuitRequested(); ++frame) {
        program.engine.RunFrame(1.0 / 60.0);
    }
    // The bot's lines are the output of an autoplay run; the summary goes beside them.
    std::fprintf(options.autoplay ? stderr : stdout,
                 "tarnwick: ran %d headless frames of scene \"%s\"\n", frame,
                 program.engine.Scenes().ActiveScene().Name().c_str());
    return program.Finish(options);
}

int RunWindow(const Options& options, const Tarnwick::ServicesSettings& settings) {
    auto window = engine::DesktopWindow::Open({});
    if (!window) {
        std::fprintf(stderr, "tarnwick: no window (is there a display?); try --headless\n");
        return 1;
    }
    // The program (and its GL objects) goes before the window and its GL context.
    engine::DesktopWindow* shown = window.get();
    Program program(options, settings,
                    std::make_unique<engine::GlRenderBackend>([shown] { shown->SwapBuffers(); }));
    program.audio.StartDevice();
    program.LoadFirstScene(options);
    int frames =
        engine::FrameLoop::Run(program.engine, *window, options.framesGiven ? options.frames : -1);
    std::printf("tarnwick: ran %d frames of scene \"%s\", %d draw calls in the last\n", frames,
                program.engine.Scenes().ActiveScene().Name().c_str(),
                program.renderer->DrawCallsLastFrame());
    return program.Finish(options);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tarnwick: a pencil runner"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window, at fixed 1/60 s frames");
    auto* frames = app.add_option("--frames", options.frames, "Stop after this many frames")
                       ->check(CLI::PositiveNumber);
    auto* scene = app.add_option("--scene", options.scene, "Start in this scene");
    app.add_flag("--demo", options.demo, "Open the engine's demo scene");
    app.add_option("--screenshot", options.screenshot,
                   "Write the last frame as a PNG to this file (with --frames)");
    auto* seed = app.add_option("--seed", options.seed, "Fix every random draw");
    app.add_option("--data-dir", options.dataDir,
                   "Keep the player's data (settings, reminders, shares) in this folder");
    app.add_flag("--notifications", options.notifications,
                 "List the pending reminders with their fire times, then quit");
    app.add_flag("--autoplay", options.autoplay,
                 "A bot plays the whole game from the home screen (only levels with --scene "
                 "Ingame), printing one line per level");
    app.add_option("--levels", options.levels, "With --autoplay: stop after this many levels")
        ->check(CLI::PositiveNumber);
    app.add_option("--level", options.level,
                   "Play this level number in every level (the saved level stays as it is)")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    options.framesGiven = frames->count() > 0;
    options.sceneGiven = scene->count() > 0;

    options.seedGiven = seed->count() > 0;
    if (options.seedGiven) {
        engine::Random::Seed(options.seed);
    }
    if (!options.screenshot.empty() && !options.framesGiven) {
        std::fprintf(stderr, "tarnwick: --screenshot needs --frames N\n");
        return 2;
    }
    if (!options.dataDir.empty()) {
        engine::SetDataDirectory(options.dataDir);
    }
    if (options.notifications) {
        std::fputs(engine::DesktopNotifications::DescribePending(engine::DataDirectory()).c_str(),
                   stdout);
        return 0;
    }
    // Content is checked before anything starts: a fault names its file and field, and the
    // game refuses to run half-configured.
    std::unique_ptr<Tarnwick::ServicesSettings> settings;
    try {
        settings = std::make_unique<Tarnwick::ServicesSettings>(Tarnwick::ServicesSettings::Load());
    } catch (const Tarnwick::ContentError& error) {
        std::fprintf(stderr, "tarnwick: %s\n", error.what());
        return 1;
    }
    // The level table against the obstacles the "Ingame" scene has; a fault is logged.
    if (!Tarnwick::LevelTable::Load(Tarnwick::GameFiles::ContentPath("levels.json"),
                                    Tarnwick::ObstacleTemplates::Configurations())) {
        return 1;
    }
    return options.headless ? RunHeadless(options, *settings) : RunWindow(options, *settings);
}
