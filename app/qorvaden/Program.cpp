/*
 * Runs the game from parsed options to an exit status, with a window or headless. run() first
 * installs the shared services (clock, audio, host bridge, store), then creates the GameApp,
 * launches the front end or a level, and takes everything down again. In both modes
 * Session::beforeStep comes ahead of each engine step and drives the fixed clock, the bot, the
 * virtual controls and the script. Inputs from the window, the script and the kit meet in
 * Session::record, which stamps them with the Director's frame count. The final status is worked
 * out while the store is still installed, because it asks whether saving failed.
 */
#include "app/qorvaden/Program.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/qorvaden/DesktopInput.h"
#include "app/qorvaden/Recorder.h"
#include "app/qorvaden/ScriptRunner.h"
#include "app/qorvaden/StateDump.h"
#include "app/qorvaden/VirtualControls.h"
#include "app/qorvaden/bot/Bot.h"
#include "app/qorvaden/bot/Kit.h"
#include "classes/CGameControler.h"
#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/DesignSize.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/SdlHost.h"
#include "engine/scene/Director.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace qorvaden {
namespace {

// Integer division makes this 16, so sixty steps move the fixed clock on by 960 milliseconds.
constexpr int64_t kStepMilliseconds = 1000 / 60;

std::shared_ptr<engine::KeyValueStore> openStore(const std::string& path) {
    if (path == ":memory:") {
        return std::make_shared<engine::MemoryKeyValueStore>();
    }
    return engine::openProfileStore(path);
}

// The host's ranking file lies beside the profile; an in-memory profile ranks in memory too.
std::string rankingPath(const std::string& profilePath) {
    if (profilePath == ":memory:")
        return profilePath;
    const std::string profile =
        profilePath.empty() ? engine::SqliteKeyValueStore::defaultPath() : profilePath;
    // A profile at "saves/player.sqlite" gives "saves/ranking.sqlite"; a bare file name has an
    // empty parent and gives "ranking.sqlite" in the working folder.
    return (std::filesystem::path(profile).parent_path() / "ranking.sqlite").string();
}

// Everything one run of the program shares: the options, the virtual fingers, the optional
// script and the fixed clock that --clock installs (it moves on with the fixed steps, so a run is
// the same whenever it is made).
struct Session {
    // Held by reference, so the Options passed to run() must outlive the session.
    const Options& options;
    VirtualControls controls;
    std::shared_ptr<engine::FixedClock> clock;
    std::unique_ptr<ScriptRunner> script;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<bot::Bot> bot;  // made by --bot or the first `bot on`
    bool botOn = false;
    bool reported = false;

    // The bot is made once and kept when it is switched off, so switching it on again continues
    // with the same one and its report. stop() is called just on the change from on to off, to end
    // what it was doing with the controls. Without --seed the bot is seeded with 0.
    void setBot(bool on) {
        if (on && !bot)
            bot = std::make_unique<bot::Bot>(options.seed.value_or(0));
        if (!on && bot && botOn)
            bot->stop(controls);
        botOn = on;
    }

    // The bot's line, once: when its level ends, or when the run stops before that.
    bool writeReport() {
        // True also means there was nothing to write, so callers can take false as a failure of
        // the file.
        if (!bot || reported || options.reportPath.empty())
            return true;
        // Set before writing, so the line is appended at most once even though both beforeStep and
        // run() call this.
        reported = true;
        bot->cutShort();
        std::ofstream out(options.reportPath, std::ios::app);
        out << bot::reportJson(bot->report()) << "\n";
        return static_cast<bool>(out);
    }

    // Does nothing without --record, which lets callers pass commands on without asking first.
    void record(const ScriptCommand& command) {
        if (recorder)
            recorder->record(engine::Director::getInstance().getFrameCount(), command);
    }

    // Must run once before each engine step, in both modes. The clock moves first, so the bot and
    // the script see the new time; the bot acts before controls.update(), so its choices are part
    // of the same update.
    void beforeStep() {
        if (clock)
            clock->advance(kStepMilliseconds);
        if (bot && botOn) {
            bot->step(controls);
            if (bot->finished())
                writeReport();
        }
        controls.update();
        // A script that has no more to do and is no longer running ends the Director, and that is
        // what stops the loops in runHeadless.
        if (script && !script->beforeStep() && script->status() != ScriptRunner::Status::Running) {
            engine::Director::getInstance().end();
        }
    }
};

// The screen in front is made of menus: no level runs, or the running one is paused (its pause
// screen, its dialogs). While a level plays, the arrows and Space are its controls.
bool menusInFront() {
    const CGameControler* level = CGameControler::GetGameControler();
    return level == nullptr || level->m_bPause;
}

// The level loading screen of `level`, with the profile loaded as the front end would have it.
void startLevel(int level, int difficulty) {
    // Used by --level and by the script's level command alike, so a recorded level start replays
    // along the same path.
    GameApp::LoadFirstLogin();
    GameApp::DataInit2();
    GameApp::ChangeScene(CMainMenu::StartGame(level, difficulty));
}

// The launch: the logo and the route by guide marker, or straight into a level with --level
// (recorded as the script's first line, so the replay needs no --level).
void launch(Session& session, GameApp& app) {
    const Options& options = session.options;
    if (options.level) {
        // The kit goes into the store as `profile set` lines would put it, and is recorded so.
        if (options.kit && GameApp::Store() != nullptr) {
            // The kit is stored before startLevel loads the profile, and recorded ahead of the
            // Level command, so a replay applies both in the same order.
            for (const auto& [key, value] : bot::kitProfile(*options.level)) {
                ScriptCommand set;
                set.kind = ScriptCommand::Kind::ProfileSet;
                set.text = key;
                set.value = value;
                session.record(set);
                GameApp::Store()->set(key, value);
            }
            GameApp::Store()->flush();
        }
        ScriptCommand level;
        level.kind = ScriptCommand::Kind::Level;
        level.count = *options.level;
        level.extra = options.difficulty;
        session.record(level);
        startLevel(*options.level, options.difficulty);
    } else {
        app.applicationDidFinishLaunching();
    }
}

std::optional<ParsedScript> loadScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    ParsedScript script = parseScript(text.str());
    // An errorLine of 0 means the script parsed. Otherwise the message reads like "run.txt:12:
    // reason".
    if (script.errorLine) {
        error = path + ":" + std::to_string(script.errorLine) + ": " + script.error;
        return std::nullopt;
    }
    return script;
}

ScriptCommand controlCommand(Control control, bool held) {
    ScriptCommand c;
    c.kind = held ? ScriptCommand::Kind::Hold : ScriptCommand::Kind::Release;
    c.text = controlName(control);
    // Back is a click without a release, so it is written as a Key command whatever held says.
    if (control == Control::Back) {
        c.kind = ScriptCommand::Kind::Key;
        c.text = "back";
    }
    return c;
}

// Mouse events as touch commands of finger 1, in design points.
std::optional<ScriptCommand> mouseCommand(const SDL_Event& e, const engine::SdlHost& host,
                                          bool& down) {
    // Window pixels become world points, which are then scaled to the design size, so a recording
    // does not depend on the window's size. If the world is twice as wide as kDesignWidth, a world
    // x of 200 is written as 100.
    auto design = [&](int x, int y) {
        engine::Point w = host.windowToWorld(x, y);
        engine::Size win = engine::Director::getInstance().getWinSize();
        return engine::Point(w.x * engine::kDesignWidth / win.width,
                             w.y * engine::kDesignHeight / win.height);
    };
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Down;
    c.count = 1;
    engine::Point p;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        down = true;
        p = design(e.button.x, e.button.y);
    } else if (e.type == SDL_MOUSEMOTION && down) {
        c.kind = ScriptCommand::Kind::Move;
        p = design(e.motion.x, e.motion.y);
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && down) {
        down = false;
        c.kind = ScriptCommand::Kind::Up;
        p = design(e.button.x, e.button.y);
    } else {
        return std::nullopt;
    }
    c.x = p.x;
    c.y = p.y;
    return c;
}

int runWindow(Session& session, GameApp& app) {
    const Options& options = session.options;
    engine::SdlHost host;
    engine::HostConfig config;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.fullscreen = options.fullscreen;
    if (!host.open(config)) {
        std::fprintf(stderr, "no display: try --headless\n");
        return 1;
    }
    // Declared after host and therefore destroyed before it, which closes the gamepads while the
    // host still exists.
    DesktopInput input(session.controls);
    if (session.recorder) {
        input.setListener(
            [&session](Control c, bool held) { session.record(controlCommand(c, held)); });
    }
    // Set with or without a recorder, because the menus need the first hook in any case; record()
    // ignores the keys when nothing is being recorded.
    input.setFocusHooks(menusInFront, [&session](engine::FocusKey key) {
        ScriptCommand c;
        c.kind = ScriptCommand::Kind::Key;
        c.text = focusKeyName(key);
        session.record(c);
    });
    bool mouseDown = false;
    host.setEventHook([&](const SDL_Event& e) {
        if (session.recorder) {
            if (auto c = mouseCommand(e, host, mouseDown)) {
                session.record(*c);
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE) {
                session.record(controlCommand(Control::Back, true));
            }
        }
        return input.handle(e);
    });
    host.setLifecycleHooks(
        [&app, &input] {
            // Releases come before the app goes to the background, so no control stays held while
            // the key-up events go elsewhere.
            input.releaseAll();
            app.HostBackground();
        },
        [&app] { app.HostForeground(); });
    host.setStepHook([&session] { session.beforeStep(); });
    // The hooks are all in place before the launch, so the first step already passes through
    // beforeStep.
    launch(session, app);
    host.run();
    // The loop ended without the Director having ended, so the user closed the window while the
    // script was loaded; exitStatus turns an interrupted script into its own code.
    if (session.script && !engine::Director::getInstance().isEnded()) {
        session.script->interrupt("the window was closed at frame " +
                                  std::to_string(engine::Director::getInstance().getFrameCount()));
    }
    return 0;
}

int runHeadless(Session& session, GameApp& app, engine::HeadlessHost& host) {
    launch(session, app);
    engine::Director& director = engine::Director::getInstance();
    // With a script, --frames does not count: the loop lasts until the Director ends.
    if (session.script) {
        while (!director.isEnded()) {
            session.beforeStep();
            // beforeStep may just have ended the Director, and no further step is made after that.
            if (director.isEnded())
                break;
            host.step(1);
        }
        return 0;
    }
    for (int i = 0; i < session.options.frames && !director.isEnded(); ++i) {
        session.beforeStep();
        // Tested between beforeStep and the engine step, so the run stops in the very step in
        // which the bot finishes.
        if (session.bot && session.bot->finished())
            break;
        host.step(1);
    }
    return 0;
}

// The options besides --script that replay a recording of this session exactly.
std::string replayOptions(const Options& options, int64_t clockStart) {
    std::string out;
    if (options.seed)
        out += "--seed " + std::to_string(*options.seed) + " ";
    engine::LocalTime t = engine::Clock::toLocalTime(clockStart);
    char clock[32];
    std::snprintf(clock, sizeof clock, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    out += "--clock " + std::string(clock);
    if (options.profilePath == ":memory:") {
        out += " --profile :memory:";
    } else {
        // A profile file changes during the run, so its path alone would not give the replay the
        // same start; a placeholder asks for an earlier copy.
        out += " --profile <a copy of the profile as it was when the recording began>";
    }
    if (!options.resourceDir.empty())
        out += " --resources " + options.resourceDir;
    return out;
}

// Problems are ranked: a failed script decides first, even over a non-zero status, then unsaved
// progress, then missing resources under --strict-resources. The last two are looked at only when
// the status is still 0, so they do not hide an earlier failure.
int exitStatus(const Session& session, int status) {
    if (session.script) {
        int code = kExitOk;
        switch (session.script->status()) {
            case ScriptRunner::Status::Failed:
                code = kExitFailed;
                break;
            case ScriptRunner::Status::WriteFailed:
                code = kExitWriteFailed;
                break;
            case ScriptRunner::Status::Interrupted:
                code = kExitScriptCut;
                break;
            // A script still marked as running is no failure of its own, so the status passed in
            // decides; this is the case when the window could not be opened.
            case ScriptRunner::Status::Running:
            case ScriptRunner::Status::Finished:
                break;
        }
        if (code != kExitOk) {
            std::fprintf(stderr, "%s\n", session.script->failure().c_str());
            return code;
        }
    }
    // The store has said why; a run whose progress was not all saved must not pass for a good one.
    if (status == 0 && GameApp::Store() && GameApp::Store()->savesFailed()) {
        std::fprintf(stderr, "progress was not saved (see the log above)\n");
        return kExitNotSaved;
    }
    if (status == 0 && session.options.strictResources &&
        engine::FileSystem::resourceProblemCount() > 0) {
        std::fprintf(stderr, "missing or broken resources (see the log above)\n");
        return kExitResources;
    }
    return status;
}

}  // namespace

int run(const Options& options) {
    Session session{options, {}, nullptr, nullptr, nullptr, nullptr, false, false};
    if (!options.resourceDir.empty())
        engine::FileSystem::setResourceRoot(options.resourceDir);
    engine::FileSystem::setStrict(options.strictResources);
    if (options.seed)
        engine::Random::shared().seed(*options.seed);
    std::optional<int64_t> clockStart = options.clockMilliseconds;
    if (!clockStart && !options.recordPath.empty()) {
        // A recording pins the clock too (at this second), so its replay sees the same dates.
        clockStart = engine::SystemClock().nowMilliseconds() / 1000 * 1000;
    }
    if (clockStart) {
        session.clock = std::make_shared<engine::FixedClock>(*clockStart);
        engine::Clock::setCurrent(session.clock);
    }
    if (!options.recordPath.empty()) {
        session.recorder =
            std::make_unique<Recorder>(options.recordPath, replayOptions(options, *clockStart));
        if (!session.recorder->isOpen()) {
            std::fprintf(stderr, "cannot write %s\n", options.recordPath.c_str());
            // Audio, host bridge and store are not installed yet at this point, so the clock is
            // the one to take back.
            engine::Clock::setCurrent(nullptr);
            return kExitWriteFailed;
        }
    }
    engine::Audio::setShared(engine::Audio::createDefault(!options.headless));
    auto host = std::make_unique<engine::DesktopHostBridge>();
    host->setRankingFile(rankingPath(options.profilePath));
    engine::HostBridge::setShared(std::move(host));
    GameApp::SetStore(openStore(options.profilePath));
    CGameControler::InstallLevelHooks();
    installKeyCaptions();

    std::unique_ptr<engine::HeadlessHost> headless;
    if (options.headless) {
        headless = std::make_unique<engine::HeadlessHost>(engine::Size(
            static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)));
    }
    if (!options.scriptPath.empty()) {
        std::string error;
        auto parsed = loadScript(options.scriptPath, error);
        if (!parsed) {
            std::fprintf(stderr, "%s\n", error.c_str());
            engine::Clock::setCurrent(nullptr);
            return kExitMalformed;
        }
        ScriptRunner::Hooks hooks;
        hooks.startLevel = startLevel;
        // Holds a reference to the local headless pointer, so the hook may be called only while
        // run() is active.
        hooks.capture = [&headless] {
            engine::HeadlessHost* host = headless.get();
            std::unique_ptr<engine::HeadlessHost> temporary;
            if (!host) {  // with a window, capture off-screen at the window's size
                engine::Size win = engine::Director::getInstance().getWinSize();
                temporary = std::make_unique<engine::HeadlessHost>(win);
                host = temporary.get();
            }
            return host->capture();
        };
        hooks.input = [&session](const ScriptCommand& c) { session.record(c); };
        // Script and --bot share setBot, so a `bot on` line after --bot keeps the bot that is
        // already there.
        hooks.bot = [&session](bool on) { session.setBot(on); };
        session.script =
            std::make_unique<ScriptRunner>(std::move(*parsed), hooks, session.controls);
    }

    if (options.bot)
        session.setBot(true);

    // A level played again reuses its decoded pictures.
    GameApp::SetCacheBudget(GameApp::kDesktopCacheBudget);
    int status;
    {
        // The inner scope destroys the app before the store, audio and clock are taken away below.
        GameApp app;
        status = options.headless ? runHeadless(session, app, *headless) : runWindow(session, app);
        engine::Director& director = engine::Director::getInstance();
        // This also runs after a script that ended the Director through beforeStep, not just when
        // the game quit by itself.
        if (session.script && director.isEnded()) {
            session.script->interrupt("the game quit at frame " +
                                      std::to_string(director.getFrameCount()));
        }
        if (session.recorder &&
            !session.recorder->finish(director.getFrameCount(), dumpStateText()) && status == 0) {
            std::fprintf(stderr, "cannot write the recording %s\n", options.recordPath.c_str());
            status = kExitWriteFailed;
        }
        if (!session.writeReport() && status == 0) {
            std::fprintf(stderr, "cannot write the report %s\n", options.reportPath.c_str());
            status = kExitWriteFailed;
        }
        director.reset();
        engine::MenuFocus::shared().reset();
    }
    session.recorder.reset();
    // Comes before SetStore(nullptr), since exitStatus asks the store whether a save failed.
    status = exitStatus(session, status);
    GameApp::SetStore(nullptr);
    GameApp::SetCacheBudget(0);
    engine::Audio::setShared(nullptr);
    engine::Clock::setCurrent(nullptr);
    return status;
}

}  // namespace qorvaden
