// SPDX-License-Identifier: MIT
// The `outpost` command line and the runs it starts: window, headless, scenario, types.
#include "app/lib/game_main.h"

#include "app/harness/autoplay_bot.h"
#include "app/harness/briefing_start.h"
#include "app/harness/level_run.h"
#include "app/harness/run_record.h"
#include "app/harness/scenario.h"
#include "app/harness/scenario_services.h"
#include "app/harness/scenario_window.h"
#include "app/lib/cli_checks.h"
#include "app/lib/startup.h"
#include "app/lib/types_json.h"
#include "engine/config/data_folder.h"
#include "engine/core/frame_profile.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/settings/player_options.h"
#include "engine/store/store_backend.h"
#include "engine/window/window.h"
#include "flow/level_manager.h"
#include "npc/battle_setup.h"
#include "platform/ads_service.h"
#include "platform/config.h"
#include "platform/debug_draw.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/random.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

namespace o17::app {
namespace {

namespace fs = std::filesystem;

// Tries the variable, then `fallback` under the home folder. With XDG_DATA_HOME unset and
// HOME=/home/me, the data folder is /home/me/.local/share/outpost17.
std::string xdgDir(const char* var, const char* fallback) {
    // The XDG rules: a relative path in these variables is invalid and ignored.
    if (const char* v = std::getenv(var); v && *v && fs::path(v).is_absolute()) return (fs::path(v) / "outpost17").string();
    // An empty HOME counts as unset, and the path then starts at the current folder.
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / fallback / "outpost17").string();
}

std::string defaultScenesDir() { return (fs::path(dataFolder()) / "scenes").string(); }

// The command line writes straight into these fields, and an option not given leaves its default.
// play() reads those defaults as "not asked for", so they must stay outside the values the options
// accept.
struct PlayOptions {
    bool headless = false;
    std::string dataDir;
    std::string scenes;
    uint64_t seed = 1;
    long frames = -1;
    std::string screenshot;
    bool stats = false;
    int level = 0;     ///< start straight in this level (0: through the menus)
    bool bot = false;  ///< the autoplay bot plays the level
    std::string record;  ///< write the run to this file
    std::string replay;  ///< play this recorded run back
    int battle = -1;   ///< soldiers of the battle scene; -1: the game as usual
    bool debugNpcs = false;
    std::string ads;  ///< "simulated", "none", or "" for the players' setting
};

/// The battle is fought on the game scene's battle field.
constexpr const char* kBattleScene = "GamePlay";

// Returns 0 or the exit code 2, with the reason on stderr. A battle replaces only the first entry
// of the list, and only if there is one; an empty list is caught before front() is used for the
// load.
int launchFirstScene(bool battle) {
    std::string err;
    std::vector<std::string> scenes = buildSceneList(err);
    if (battle && !scenes.empty()) scenes.front() = kBattleScene;
    if (scenes.empty() || !World::get().loadSceneNow(scenes.front(), err)) {
        std::fprintf(stderr, "outpost: %s\n", err.c_str());
        return 2;
    }
    return 0;
}

// Uses the same return codes as launchFirstScene(), so play() can pick either in one expression.
int launchLevel(int level) {
    std::string err;
    if (!startInLevel(level, err)) {
        std::fprintf(stderr, "outpost: %s\n", err.c_str());
        return 2;
    }
    return 0;
}

/// What drives and watches a run besides the player: the bot (playing, or only watching for the
/// outcome line), the recorder and the replayer.
struct RunDrivers {
    // Filled by play() before add() hands it to the recorder or the replayer: loaded from the file
    // for a replay, or given its opening values for a recording. Being declared first, it is
    // destroyed after them.
    RunRecord record;
    std::unique_ptr<RunRecorder> recorder;
    std::unique_ptr<RunReplayer> replayer;
    std::unique_ptr<AutoplayBot> bot;
    std::unique_ptr<BriefingStarter> starter;

    // Without a bot or a replayer this stays false, and the run ends by the frame limit or the
    // window. A bot that only watches can end the run too.
    bool finished() const { return (bot && bot->finished()) || (replayer && replayer->done()); }
    // A replay steps by the recorded frame times; otherwise each step is a sixtieth of a second.
    // Only the windowless loop in play() asks for it.
    float nextDelta() const { return replayer ? replayer->nextDelta() : 1.0f / 60.0f; }
    // Creates the drivers the options ask for and registers them as subsystems by plain pointer.
    // This object keeps ownership, so remove() must run before it goes out of scope.
    void add(const PlayOptions& o, int level, uint64_t seed) {
        // The recorder goes first: presses the bot makes after a frame count for the next one.
        if (!o.record.empty()) addSubsystem((recorder = std::make_unique<RunRecorder>(record)).get());
        if (!o.replay.empty()) addSubsystem((replayer = std::make_unique<RunReplayer>(record)).get());
        // Recording and replaying also get a bot, with its last argument false unless --bot was
        // given, because the outcome line and exit code in play() come from it.
        if (o.bot || recorder || replayer) addSubsystem((bot = std::make_unique<AutoplayBot>(level, seed, o.bot)).get());
        // A measured run of a level without the bot presses START itself: its figures are of the level
        // being played, not of the briefing holding it.
        if (o.stats && level > 0 && !o.bot && !replayer) addSubsystem((starter = std::make_unique<BriefingStarter>()).get());
        // Started last, when the replayer and the watching bot are both registered.
        if (replayer) replayer->start();
    }
    // Drivers that were not created are null and skipped. The recorder is destroyed here, before
    // play() saves the record, while the bot stays alive because play() still asks it for the
    // outcome.
    void remove() {
        for (Subsystem* s : {static_cast<Subsystem*>(bot.get()), static_cast<Subsystem*>(replayer.get()),
                             static_cast<Subsystem*>(recorder.get()), static_cast<Subsystem*>(starter.get())})
            if (s) removeSubsystem(s);
        recorder.reset();
    }
};

/// Opens the store the run plays on: the record's progress in memory for a replay, a scratch copy of
/// the real one for a run started in a level, else the real one.
void openRunStore(const PlayOptions& o, const RunRecord& record, ScratchStore& scratch) {
    std::string dataDir = o.dataDir.empty() ? xdgDir("XDG_DATA_HOME", ".local/share") : o.dataDir;
    std::string message;
    // A replay returns before any data folder is created or store file opened, so it leaves the
    // player's progress alone.
    if (!o.replay.empty()) {
        openMemoryStore();
        restoreSnapshot(record.progress);
        return;
    }
    // The error code keeps a failure from throwing; the run goes on to open the store either way,
    // and prints whatever message that gives.
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string storePath = (fs::path(dataDir) / "settings.db").string();
    // A battle of 0 soldiers also gets the scratch copy, since -1 is the value for no battle.
    if (o.level > 0 || o.battle >= 0)
        scratch.open(storePath, message);
    else
        openStore(storePath, &message);
    if (!message.empty()) std::fprintf(stderr, "outpost: %s\n", message.c_str());
}

// Carries one run from log to exit code. The order matters: the record is read before the store,
// the store and seed are ready before the scene loads, and the drivers join once it is loaded.
// Afterwards the drivers leave first, then results are printed and saved, and last the world and
// store are closed.
int play(const PlayOptions& o) {
    std::string logFile = (fs::path(xdgDir("XDG_STATE_HOME", ".local/state")) / "outpost.log").string();
    if (Debug::openFile(logFile, std::string("outpost ") + Config::version()))
        std::fprintf(stderr, "outpost: log at %s\n", logFile.c_str());
    else
        std::fprintf(stderr, "outpost: warning: cannot open the log at %s; the log goes to the terminal only\n",
                     logFile.c_str());
    RunDrivers drivers;
    std::string error;
    // Must come before openRunStore(), which restores the progress held in the record.
    if (!o.replay.empty() && !RunRecord::load(o.replay, drivers.record, error)) {
        std::fprintf(stderr, "outpost: %s\n", error.c_str());
        return 2;
    }
    bool replaying = !o.replay.empty();
    // A replay takes level and seed from its record; the command line refuses --level and --seed
    // beside --replay.
    int level = replaying ? drivers.record.level : o.level;
    uint64_t seed = replaying ? drivers.record.seed : o.seed;
    // Owned here and not in openRunStore(), so that it lasts as long as the run plays on it.
    ScratchStore scratch;
    openRunStore(o, drivers.record, scratch);
    // The snapshot is taken before the scene loads, so the record holds the progress the run began
    // with and not what it earned.
    if (!o.record.empty()) drivers.record = {level, seed, o.bot, storeSnapshot(), {}};
    // Seeded before the launch, so random draws made while the scene loads repeat with the same
    // seed too.
    Random::seed(seed);
    // A desktop has no ad network: every request is skipped unless the simulated one is asked for.
    bool simulatedAds = o.ads.empty() ? PlayerOptions::current().simulatedAds : o.ads == "simulated";
    AdsService::useSimulatedNetwork(simulatedAds);
    if (simulatedAds) std::fprintf(stderr, "outpost: ads: the local simulated ad network plays videos\n");
    // Set on every run, since -1 is what tells the game to go on as usual.
    BattleSetup::requestedSoldiers = o.battle;
    DebugDraw::setEnabled(o.debugNpcs);
    // A result other than 0 is an exit code and ends the run before any driver is added.
    if (int rc = level > 0 ? launchLevel(level) : launchFirstScene(o.battle >= 0)) return rc;
    // Recording and the clock start after the launch, which keeps loading time out of the figures.
    FrameProfile::get().setRecording(o.stats);
    int64_t startNs = steadyNowNs();
    int rc = 0;
    drivers.add(o, level, seed);
    if (o.headless || replaying) {
        // A negative `frames` means no limit. With --frames 600 the loop runs i from 0 to 599, ten
        // seconds of game time at the default step, unless a driver finishes sooner.
        for (long i = 0; (o.frames < 0 || i < o.frames) && !drivers.finished(); ++i)
            World::get().frame(drivers.nextDelta());
    } else {
        // Web addresses the menus open go to the desktop's browser only when a player is at it.
        Device::setDesktop(true);
        Device::setCanQuit(true);
        WindowOptions w;
        w.frames = o.frames;
        w.screenshot = o.screenshot;
        w.preciseTiming = o.stats;
        // Holds `drivers` by reference, which is valid because runWindow() is done before play()
        // leaves.
        w.keepRunning = [&drivers] { return !drivers.finished(); };
        rc = runWindow(w);
    }
    drivers.remove();
    if (drivers.bot) {
        std::printf("%s\n", drivers.bot->outcomeLine().c_str());
        // A failure of the window keeps its own code; the bot's verdict counts only when the
        // window returned 0.
        if (rc == 0) rc = drivers.bot->exitCode();
    }
    if (o.stats) {
        std::printf("%s", FrameProfile::get().report(static_cast<double>(steadyNowNs() - startNs) / 1e9).c_str());
        // The hash has to be taken before World::reset() below, while the state the run ended in
        // still exists.
        std::printf("state %016llx\n", static_cast<unsigned long long>(runStateHash()));
    }
    if (!o.record.empty() && !drivers.record.save(o.record, error)) {
        std::fprintf(stderr, "outpost: %s\n", error.c_str());
        // A record that can't be saved turns success into 2, but does not hide an earlier failure
        // code.
        if (rc == 0) rc = 2;
    }
    // The world is torn down while the store is still open, so anything reading or writing
    // progress on the way out still finds it.
    World::get().reset();
    closeStore();
    return rc;
}

}  // namespace

// Parses first, so help, version and bad options end before any type or service is set up. After
// that come the types listing, the scenario runner or, with no subcommand, a normal run through
// play().
int gameMain(int argc, char** argv) {
    CLI::App cli{"Outpost 17 - a 3D military shooter: 17 levels of missions, sniper and survival."};
    cli.set_version_flag("--version", std::string("outpost ") + Config::version() + "\n" + Config::licence());
    PlayOptions play_;
    cli.add_flag("--headless", play_.headless, "run without a window (same game, null presentation)");
    cli.add_option("--data-dir", play_.dataDir, "where progress is saved (default $XDG_DATA_HOME/outpost17)");
    const uint64_t anySeed = std::numeric_limits<uint64_t>::max();
    cli.add_option("--seed", play_.seed, "seed of the game's random generator")->check(wholeNumber(uint64_t{0}, anySeed));
    cli.add_option("--scenes", play_.scenes, "folder of the scene files")->check(CLI::ExistingDirectory);
    // The lower bound of 1 leaves -1, no limit, to the default alone.
    cli.add_option("--frames", play_.frames, "quit after N frames")
        ->check(wholeNumber(int64_t{1}, int64_t{std::numeric_limits<long>::max()}));
    cli.add_option("--screenshot", play_.screenshot, "write a PNG of the window after --frames frames (not headless)");
    cli.add_flag("--stats", play_.stats,
                 "print at exit the mean, median and 99th percentile of the frame and its parts, and the frame rate");
    std::string quality;
    cli.add_option("--quality", quality, "graphics preset for this run only, not stored")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    // The pointer is kept so that later options can require or exclude this one.
    CLI::Option* level =
        cli.add_option("--level", play_.level, "start straight in level N (1-17), on a scratch copy of the progress")
            ->check(CLI::Range(1, LevelManager::kLevelCount));
    cli.add_flag("--bot", play_.bot, "the autoplay bot plays the level (needs --level); prints the outcome")
        ->needs(level);
    cli.add_option("--record", play_.record, "write the run (level, seed, progress, frame times, input) to FILE")
        ->needs(level);
    // Excluding by name looks among the options already added, so --bot, --seed and --record must
    // be defined above this.
    cli.add_option("--replay", play_.replay, "play a recorded run back headless; prints its outcome line")
        ->check(regularFile())
        ->excludes(level)
        ->excludes("--bot")
        ->excludes("--seed")
        ->excludes("--record");
    // 0 is accepted and still starts the battle scene, because the checks in play() are for 0 or
    // more.
    cli.add_option("--battle", play_.battle, "fight a battle of N soldiers in two factions on a large flat field, on a scratch copy of the progress")
        ->check(CLI::Range(0, 4096))
        ->excludes(level);
    cli.add_option("--ads", play_.ads,
                   "simulated: play with the local simulated ad network (the phone experience); none: no ads "
                   "(default: the Settings window's choice, off unless set)")
        ->check(CLI::IsMember({"simulated", "none"}));
    cli.add_flag("--debug-npcs", play_.debugNpcs,
                 "draw each NPC's path, sight ray, behaviour and faction in the window (F4 switches it)");

    // The parser keeps references to these two variables, so they must live until parse() has
    // returned.
    ScenarioOptions scn;
    std::string scnScenes;
    CLI::App* scenario = cli.add_subcommand("scenario", "run scenario files against the headless game");
    // Required only once the scenario subcommand is used; a plain run needs no files.
    scenario->add_option("files", scn.files, "scenario files")->required()->check(regularFile());
    scenario->add_option("--store", scn.storePath, "settings store file to use (default: a fresh temporary one)");
    scenario->add_option("--seed", scn.seed, "random seed (default 1)")->check(wholeNumber(uint64_t{0}, anySeed));
    scenario->add_option("--scenes", scnScenes, "folder of the scene files")->check(CLI::ExistingDirectory);
    scenario->add_flag("--verbose", scn.verbose, "print ok lines and the game's log");
    scenario->add_option("--max-frames", scn.maxFrames,
                         "frames one file may run at most (default " + std::to_string(ScenarioOptions::kDefaultMaxFrames) + ")")
        ->check(wholeNumber(int64_t{1}, int64_t{LONG_MAX}));

    CLI::App* types = cli.add_subcommand("types", "print every registered type with fields and operations as JSON");

    try {
        // Help and version requests also arrive as exceptions. They derive from ParseError, so
        // their handlers must stand before it, or asking for help would end as an error with code
        // 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "outpost: %s (see outpost --help)\n", e.what());
        return 2;
    }

    // Needed by all three ways on from here: the listing prints the registered types, and
    // scenarios and play run the game with them.
    registerAllTypes();
    initHeadlessServices();
    if (*types) {
        std::printf("%s\n", typesJson().c_str());
        return 0;
    }
    if (*scenario) {
        setScenesDir(scnScenes.empty() ? defaultScenesDir() : scnScenes);
        // Both sets of commands and their reset hooks must be in place before the first file runs.
        registerServiceScenarioCommands();
        registerWindowScenarioCommands();
        return runScenarios(scn);
    }
    if (play_.headless && !play_.screenshot.empty()) {
        std::fprintf(stderr, "outpost: --screenshot needs a window: nothing is drawn with --headless\n");
        return 2;
    }
    setScenesDir(play_.scenes.empty() ? defaultScenesDir() : play_.scenes);
    // Applies the preset only when the word parses, and before play() starts, so the run has it
    // from its first scene.
    if (GraphicsQuality q; parseGraphicsQuality(quality, q)) PlayerOptions::setSessionQuality(q);
    return play(play_);
}

}  // namespace o17::app
