// Tarnwick's entry point: reads the command line, picks the window or the headless backend and
// runs the main loop.

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/web/PersistentFiles.h"
#include "engine/platform/web/WebNotifications.h"
#endif

#include "SourceTree.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopAppFolders.h"
#include "engine/platform/DesktopAssetReader.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/StoreSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelTable.h"
#include "game/scenes/ContentError.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/ServicesSettings.h"
#include "harness/AutoplayBot.h"
#include "harness/DemoScene.h"
#include "harness/FrameTimes.h"
#include "harness/GameProbe.h"
#include "harness/LocalLeaderboardServer.h"
#include "harness/ScreenshotTour.h"
#include "harness/ScriptedAdNetworks.h"
#include "harness/TestingLevelOption.h"

namespace {

// An option that counts something and takes 1 or more.
struct CountOption {
    const char* name;
    const CLI::Option* option;
    int value;
};

// The scenes --scene may start in: the game's and the harness's demo.
std::vector<std::string> StartableScenes() {
    std::vector<std::string> names = Tarnwick::SceneNames();
    names.push_back(Tarnwick::kDemoScene);
    return names;
}

bool IsSceneName(const std::string& name) {
    const std::vector<std::string> names = StartableScenes();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string SceneNameList() {
    std::string list;
    for (const std::string& name : StartableScenes()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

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
    int levels = 0;           // 0: no limit
    int level = 0;            // 0: the saved level
    std::string screenshots;  // with --autoplay: the folder of the screenshot tour
    std::string leaderboardUrl;
    std::string safeArea;   // TOP,BOTTOM,LEFT,RIGHT in pixels; empty: none
    std::string frameTime;  // headless: MIN:MAX seconds; empty: every frame 1/60 s
    Tarnwick::FrameTimes frameTimes;
};

// --safe-area: four whole numbers of pixels (0 or more), TOP,BOTTOM,LEFT,RIGHT, that leave at
// least half of the window's width and height to the safe area. The fault, or empty when
// `text` is good (then `insets` holds it).
std::string ParseSafeArea(const std::string& text, engine::SafeAreaInsets* insets) {
    int values[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t end = text.find(',', start);
        if ((i < 3) != (end != std::string::npos)) {
            return "give four numbers, TOP,BOTTOM,LEFT,RIGHT";
        }
        end = std::min(end, text.size());
        const std::string_view field(text.data() + start, end - start);
        const char* const last = field.data() + field.size();
        if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos ||
            std::from_chars(field.data(), last, values[i]).ec != std::errc()) {
            return "\"" + std::string(field) + "\" is not a whole number of pixels (0 or more)";
        }
        start = end + 1;
    }
    const engine::DesktopWindow::Options window;
    const auto sum = [&values](int a, int b) {
        return static_cast<long long>(values[a]) + values[b];
    };
    if (sum(0, 1) > window.height / 2 || sum(2, 3) > window.width / 2) {
        return "the insets leave no room: TOP+BOTTOM may be at most " +
               std::to_string(window.height / 2) + " and LEFT+RIGHT at most " +
               std::to_string(window.width / 2) + " pixels of the " + std::to_string(window.width) +
               " x " + std::to_string(window.height) + " window";
    }
    *insets = {static_cast<float>(values[0]), static_cast<float>(values[1]),
               static_cast<float>(values[2]), static_cast<float>(values[3])};
    return "";
}

// What a screenshot tour needs besides the game: a scratch folder (the player's data folder too,
// unless --data-dir was given, so the tour starts as a new player and leaves the player's own
// data alone) and the leaderboard it shows: the one --leaderboard-url names, or else the local
// server started on a free port when the tour gets there. Both go when the run ends.
class ScreenshotRun {
public:
    static std::unique_ptr<ScreenshotRun> Prepare(const Options& options) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshots, error);
        if (error) {
            std::fprintf(stderr, "tarnwick: cannot make the screenshot folder %s\n",
                         options.screenshots.c_str());
            return nullptr;
        }
        std::string scratch = (std::filesystem::temp_directory_path() / "tarnwick-tour-XXXXXX");
        if (mkdtemp(scratch.data()) == nullptr) {
            std::fprintf(stderr, "tarnwick: cannot make a scratch folder for the tour\n");
            return nullptr;
        }
        auto run = std::unique_ptr<ScreenshotRun>(new ScreenshotRun(scratch, options));
        if (options.dataDir.empty()) {
            run->folders_.emplace(engine::DesktopAppFolders::Under(run->scratch_ / "data"));
            engine::AppFolders::SetCurrent(&*run->folders_);
        }
        return run;
    }

    ~ScreenshotRun() {
        if (folders_) {
            engine::AppFolders::SetCurrent(playerFolders_);
        }
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
    ScreenshotRun(const ScreenshotRun&) = delete;
    ScreenshotRun& operator=(const ScreenshotRun&) = delete;

    // Joins the tour to the bot; the board comes up when the tour asks for it.
    void Attach(Tarnwick::AutoplayBot& bot) {
        tour_ = &bot.gameObject().AddComponent<Tarnwick::ScreenshotTour>();
        tour_->bot = &bot;
        tour_->folder = folder_;
        tour_->seedBoard = leaderboardUrl_.empty();
        tour_->openBoard = [this] { return OpenBoard(); };
    }

    // Prints what is missing; the program's exit code.
    int Finish() const {
        const std::vector<std::string> missing =
            tour_ != nullptr ? tour_->Missing() : std::vector<std::string>{"every shot"};
        if (missing.empty()) {
            std::printf("tarnwick: wrote %zu screenshots to %s\n",
                        Tarnwick::ScreenshotTour::kShots.size(), folder_.string().c_str());
            return 0;
        }
        std::string names;
        for (const std::string& name : missing) {
            names += (names.empty() ? "" : ", ") + name;
        }
        std::fprintf(stderr, "tarnwick: the screenshot tour did not finish; missing: %s\n",
                     names.c_str());
        return 1;
    }

private:
    ScreenshotRun(std::filesystem::path scratch, const Options& options)
        : playerFolders_(&engine::AppFolders::Current()),
          scratch_(std::move(scratch)),
          folder_(options.screenshots),
          leaderboardUrl_(options.leaderboardUrl) {}

    std::string OpenBoard() {
        if (!leaderboardUrl_.empty()) {
            return leaderboardUrl_;
        }
        server_ = Tarnwick::LocalLeaderboardServer::Start(scratch_ / "board.sqlite");
        return server_ ? server_->BaseAddress() : std::string();
    }

    const engine::AppFolders* playerFolders_;
    std::optional<engine::DesktopAppFolders> folders_;  // the tour's own, in the scratch folder
    std::filesystem::path scratch_;
    std::filesystem::path folder_;
    std::string leaderboardUrl_;
    std::unique_ptr<Tarnwick::LocalLeaderboardServer> server_;
    Tarnwick::ScreenshotTour* tour_ = nullptr;
};

// Writes the `frame`th frame drawn to a PNG, after drawing and before it is shown. It joins the
// engine before the renderer so that its EndFrame comes before the renderer's present. It counts
// the frames itself: the clock's count is of update steps, and a long frame in a level runs
// several of them.
class FrameGrab : public engine::EngineSystem {
public:
    FrameGrab(std::string path, uint64_t frame) : path_(std::move(path)), frame_(frame) {}
    bool Written() const { return written_; }

    void EndFrame() override {
        engine::Renderer* renderer = engine::Renderer::Current();
        if (path_.empty() || ++framesDrawn_ != frame_ || !renderer) {
            return;
        }
        written_ = renderer->CaptureScreen().WritePng(path_);
    }

private:
    std::string path_;
    uint64_t frame_;
    uint64_t framesDrawn_ = 0;
    bool written_ = false;
};

#ifdef __EMSCRIPTEN__
// The page's way in for the browser tests: Module.ccall("tarnwick_probe", "string",
// ["string"], ["pencil"]) answers as Tarnwick::GameProbe does. The answer stays valid until the
// next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tarnwick_probe(const char* question) {
    static std::string answer;
    answer = Tarnwick::GameProbe::Answer(question);
    return answer.c_str();
}
#endif

// The browser runs the program on one thread, where the desktop ad SDK cannot start its own:
// there the ad networks are the scripted ones in the window too.
#ifdef __EMSCRIPTEN__
constexpr bool kScriptedAdsInWindow = true;
#else
constexpr bool kScriptedAdsInWindow = false;
#endif

// The level table, loaded and checked once at start and handed to the scenes.
using Levels = std::vector<Tarnwick::LevelConfiguration>;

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
            const Levels& levels, std::unique_ptr<engine::RenderBackend> backend) {
        engine::KeyValueStore::SetCurrent(store.get());
        Tarnwick::RegisterScenes(engine.Scenes(), settings, levels);
        Tarnwick::RegisterDemoScene(engine.Scenes());
        if (options.level > 0) {
            levelOption = std::make_unique<Tarnwick::TestingLevelOption>(options.level);
            engine.AddSystem(*levelOption);
        }
        engine.AddSystem(input);
        engine.AddSystem(ui);
        engine.AddSystem(http);
        engine.AddSystem(audio);
#ifdef __EMSCRIPTEN__
        engine.AddSystem(engine::WebNotifications::ForDataDirectory());
#else
        engine.AddSystem(engine::DesktopNotifications::ForDataDirectory());
#endif
        engine.AddSystem(physics);
        engine.AddSystem(saving);
        if (options.headless || kScriptedAdsInWindow) {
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
    void LoadFirstScene(const Options& options, ScreenshotRun* tour = nullptr) {
        std::string scene = options.demo ? Tarnwick::kDemoScene : options.scene;
        engine.Scenes().LoadSceneNow(scene);
        if (!options.headless && !options.demo && !options.sceneGiven && !options.autoplay &&
            !engine::Camera::Main()) {
            engine::LogInfo("the \"" + scene +
                            "\" scene has nothing to show yet; showing the demo");
            engine.Scenes().LoadSceneNow(Tarnwick::kDemoScene);
        }
        if (options.autoplay) {
            Tarnwick::AutoplayBot& bot = Tarnwick::AutoplayBot::Create(
                options.levels,
                [](const Tarnwick::LevelResult& result) {
                    std::puts(result.Line().c_str());
                    std::fflush(stdout);
                },
                [](int level, int coins) {
                    std::printf("level=%d doubled coins=%d\n", level, coins);
                    std::fflush(stdout);
                });
            if (tour != nullptr) {
                tour->Attach(bot);
            }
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

int RunHeadless(Options& options, const Tarnwick::ServicesSettings& settings,
                const Levels& levels) {
    engine::Platform::SetUrlHandler([](const std::string& address) {
        engine::LogInfo("headless run, not opening " + address);
        return true;
    });
    Program program(options, settings, levels, std::make_unique<engine::HeadlessRenderBackend>());
    program.LoadFirstScene(options);
    // The bot plays until its levels are done, unless a number of frames was given.
    const bool unlimited = options.autoplay && !options.framesGiven;
    int frame = 0;
    for (; (unlimited || frame < options.frames) && !program.engine.QuitRequested(); ++frame) {
        program.engine.RunFrame(options.frameTimes.Next());
    }
    // The bot's lines are the output of an autoplay run; the summary goes beside them.
    std::fprintf(options.autoplay ? stderr : stdout,
                 "tarnwick: ran %d headless frames of scene \"%s\"\n", frame,
                 program.engine.Scenes().ActiveScene().Name().c_str());
    return program.Finish(options);
}

int RunWindow(const Options& options, const Tarnwick::ServicesSettings& settings,
              const Levels& levels, ScreenshotRun* tour) {
    std::string whyNot;
    // Mesa's software renderer (a desktop without a GPU, the tests' and the benchmarks'
    // display) draws single-sampled: multisampled it takes twice as long a frame.
    engine::DesktopWindow::Options windowOptions;
    windowOptions.softwareSamples = 0;
    auto window = engine::DesktopWindow::Open(windowOptions, &whyNot);
    if (!window) {
        std::fprintf(stderr, "tarnwick: %s; try --headless\n", whyNot.c_str());
        return 1;
    }
    // The program (and its GL objects) goes before the window and its GL context.
    engine::DesktopWindow* shown = window.get();
    // Both live on the heap: in the browser FrameLoop::Run does not return, and the page runs
    // the frames after this stack is gone.
    auto program = std::make_unique<Program>(
        options, settings, levels,
        std::make_unique<engine::GlRenderBackend>([shown] { shown->SwapBuffers(); }));
    program->audio.StartDevice();
    program->LoadFirstScene(options, tour);
    int frames =
        engine::FrameLoop::Run(program->engine, *window, options.framesGiven ? options.frames : -1);
    std::printf("tarnwick: ran %d frames of scene \"%s\", %d draw calls in the last\n", frames,
                program->engine.Scenes().ActiveScene().Name().c_str(),
                program->renderer->DrawCallsLastFrame());
    const int finished = program->Finish(options);
    return tour != nullptr && finished == 0 ? tour->Finish() : finished;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tarnwick: a pencil runner"};
    Options options;
    app.add_flag("--headless", options.headless,
                 "Run without a window, at fixed 1/60 s frames (see --frame-time)");
    auto* frames = app.add_option("--frames", options.frames, "Stop after this many frames");
    auto* scene = app.add_option("--scene", options.scene, "Start in this scene");
    app.add_flag("--demo", options.demo, "Open the engine's demo scene");
    app.add_option("--screenshot", options.screenshot,
                   "Write the last frame as a PNG to this file (with --frames)");
    auto* seed = app.add_option("--seed", options.seed, "Fix every random draw");
    app.add_option("--data-dir", options.dataDir,
                   "Keep the player's data (settings, reminders, shares) in this folder, and "
                   "the cache in its \"cache\" folder");
    app.add_flag("--notifications", options.notifications,
                 "List the pending reminders with their fire times, then quit");
    app.add_flag("--autoplay", options.autoplay,
                 "A bot plays the whole game from the home screen (only levels with --scene "
                 "Ingame), printing one line per level");
    auto* levelsOption =
        app.add_option("--levels", options.levels, "With --autoplay: stop after this many levels");
    auto* levelOption =
        app.add_option("--level", options.level,
                       "Play this level number in every level (the saved level stays as it is)");
    app.add_option("--screenshots", options.screenshots,
                   "With --autoplay, in the window: tour every screen and write a PNG of each "
                   "to this folder, then quit");
    app.add_option("--leaderboard-url", options.leaderboardUrl,
                   "Use the leaderboard at this base address (https, or http to 127.0.0.1, "
                   "localhost or [::1]; ending in /) instead of content/account.json's");
    app.add_option("--safe-area", options.safeArea,
                   "Simulate a phone's cut-outs: insets in pixels from the window's edges, "
                   "TOP,BOTTOM,LEFT,RIGHT (e.g. 60,40,0,0); the screens keep what matters "
                   "inside them");
    app.add_option("--frame-time", options.frameTime,
                   "With --headless: draw each frame's length between MIN and MAX seconds "
                   "(MIN:MAX, 0 < MIN <= MAX <= 1/3), seeded by --seed, instead of 1/60 s");
    CLI11_PARSE(app, argc, argv);
    options.framesGiven = frames->count() > 0;
    options.sceneGiven = scene->count() > 0;
    for (const CountOption& counted : {CountOption{"--frames", frames, options.frames},
                                       CountOption{"--levels", levelsOption, options.levels},
                                       CountOption{"--level", levelOption, options.level}}) {
        if (counted.option->count() > 0 && counted.value < 1) {
            std::fprintf(stderr, "tarnwick: %s must be at least 1\n", counted.name);
            return 2;
        }
    }
    if (options.sceneGiven && !IsSceneName(options.scene)) {
        std::fprintf(stderr, "tarnwick: --scene: no scene is called \"%s\"; the scenes are %s\n",
                     options.scene.c_str(), SceneNameList().c_str());
        return 2;
    }

    // The game's files: its own share folder when installed, else the source tree it was
    // built from. The player's folders: the XDG ones, or both inside --data-dir.
    // What the scenes hold on to lives as long as the program: in the browser the frames run
    // after main has returned (FrameLoop::Run), so none of it may be on main's stack.
    static const engine::DesktopAssetReader assets(
        engine::DesktopAssetReader::FindRoot(tarnwick_build::kSourceTree));
    engine::AssetReader::SetCurrent(&assets);
    static const engine::DesktopAppFolders folders =
        options.dataDir.empty() ? engine::DesktopAppFolders::FromEnvironment()
                                : engine::DesktopAppFolders::Under(options.dataDir);
    engine::AppFolders::SetCurrent(&folders);

    options.seedGiven = seed->count() > 0;
    if (options.seedGiven) {
        engine::Random::Seed(options.seed);
    }
    if (!options.screenshot.empty() && !options.framesGiven) {
        std::fprintf(stderr, "tarnwick: --screenshot needs --frames N\n");
        return 2;
    }
    if (const std::string fault =
            Tarnwick::ServicesSettings::LeaderboardAddressFault(options.leaderboardUrl);
        !fault.empty()) {
        std::fprintf(stderr, "tarnwick: --leaderboard-url: %s\n", fault.c_str());
        return 2;
    }
    if (!options.safeArea.empty()) {
        engine::SafeAreaInsets insets;
        if (const std::string fault = ParseSafeArea(options.safeArea, &insets); !fault.empty()) {
            std::fprintf(stderr, "tarnwick: --safe-area: %s\n", fault.c_str());
            return 2;
        }
        engine::Screen::SetSafeArea(insets);
    }
    if (!options.frameTime.empty()) {
        if (!options.headless) {
            std::fprintf(stderr,
                         "tarnwick: --frame-time needs --headless (the window's frames take "
                         "the time they take)\n");
            return 2;
        }
        const uint64_t frameSeed = options.seedGiven ? options.seed : std::random_device{}();
        if (const std::string fault =
                Tarnwick::FrameTimes::Parse(options.frameTime, frameSeed, &options.frameTimes);
            !fault.empty()) {
            std::fprintf(stderr, "tarnwick: --frame-time: %s\n", fault.c_str());
            return 2;
        }
    }
    if (!options.screenshots.empty() && (!options.autoplay || options.headless)) {
        std::fprintf(stderr,
                     "tarnwick: --screenshots needs --autoplay and the window (it draws every "
                     "screen); it cannot run with --headless\n");
        return 2;
    }
    if (options.notifications) {
        std::fputs(
            engine::DesktopNotifications::DescribePending(engine::AppFolders::Current().Data())
                .c_str(),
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
    if (!options.leaderboardUrl.empty() && options.screenshots.empty()) {
        settings->leaderboardBaseAddress = options.leaderboardUrl;
    }
    // The level table against the obstacles the "Ingame" scene has; a fault is logged.
    static const auto levels = Tarnwick::LevelTable::Load(
        Tarnwick::LevelTable::kFileName, Tarnwick::ObstacleTemplates::Configurations());
    if (!levels) {
        return 1;
    }
    if (options.headless) {
        const int code = RunHeadless(options, *settings, *levels);
#ifdef __EMSCRIPTEN__
        // The store has flushed as it closed; the page keeps the folder only once it is saved.
        engine::PersistentFiles::Save();
#endif
        return code;
    }
    std::unique_ptr<ScreenshotRun> tour;
    if (!options.screenshots.empty() && !(tour = ScreenshotRun::Prepare(options))) {
        return 1;
    }
    return RunWindow(options, *settings, *levels, tour.get());
}
