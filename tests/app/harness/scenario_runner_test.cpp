// SPDX-License-Identifier: MIT
// The scenario runner as level designers use it: the built `outpost scenario`, its output lines and
// exit codes, against the small scenes under tests/scenes/runner.
#include "app/harness/scenario.h"
#include "engine/scene/scene_loader.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace o17::test {
namespace {

namespace fs = std::filesystem;

// Writes scenario scripts into a temporary folder, runs them through the built executable and
// compares the exit code and the printed lines. ScenarioFolder::write makes the script,
// ScenarioFolder::run starts the command through a shell and fills an Outcome, and expand puts
// real paths into the expected lines. The exit codes checked are 0 when nothing failed, 1 for a
// failed expectation and 2 for an error in a script or file. The game-seconds test calls the
// runner inside the test process instead, because it needs a type registered here, and so has to
// put process-wide settings back.
const std::string kScenes = std::string(O17_TEST_DATA) + "/scenes/runner";

struct Outcome {
    // Stays -1 when the command could not be started or was ended by a signal, so it cannot be
    // mistaken for the runner's 0, 1 or 2.
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
};

/// Scenario files in a temporary folder, run through the real executable.
class ScenarioFolder {
public:
    ScenarioFolder() {
        std::string pattern = (fs::temp_directory_path() / "o17-scenario-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
        // The failure is thrown because a gtest ASSERT cannot be used in a constructor.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~ScenarioFolder() {
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // the destructor, which would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    // A copy would remove the same folder a second time, while the other object still uses it.
    ScenarioFolder(const ScenarioFolder&) = delete;
    ScenarioFolder& operator=(const ScenarioFolder&) = delete;

    std::string write(const std::string& name, const std::string& text) const {
        std::string path = (dir_ / name).string();
        // The unnamed stream is closed at the end of the statement, so the executable finds the
        // whole text. Writing the same name again replaces the file.
        std::ofstream(path) << text;
        return path;
    }

    /// Runs the files; `shell` goes before the command (a folder to start in, limits).
    static Outcome run(const std::vector<std::string>& files, const std::string& flags = "",
                       const std::string& shell = "") {
        std::string cmd = shell + " " + std::string(O17_OUTPOST_BIN) + " scenario";
        // The quotes let a path hold spaces; a path must not hold a single quote itself.
        for (const std::string& f : files) cmd += " '" + f + "'";
        // Standard error is dropped, so the lines compared are those of standard output alone.
        cmd += " --scenes '" + kScenes + "' " + flags + " 2>/dev/null";
        Outcome out;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return out;
        std::string text;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
        // The pipe has been read to its end by now; a child with more output than the pipe holds
        // would otherwise block while pclose waits for it.
        int status = pclose(pipe);
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) out.lines.push_back(line);
        return out;
    }

private:
    fs::path dir_;
};

/// An expected line: "%F" stands for the scenario file's path, "%S" for the scenes folder.
std::string expand(std::string line, const std::string& file) {
    // The search goes on after the inserted text, so a path that happens to contain the mark is
    // not expanded again. For example "%F:2" becomes the script's path followed by ":2".
    for (const auto& [mark, text] : {std::pair{std::string("%F"), file}, std::pair{std::string("%S"), kScenes}})
        for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + text.size()))
            line.replace(at, mark.size(), text);
    return line;
}

TEST(ScenarioRunner, TargetsFieldsAndObjectsAsTheContractSaysAllPassingExitsZero) {
    ScenarioFolder folder;
    // Plain @Text gives the shown text although @Text[0] is the hidden one, and gives the hidden
    // one once /Canvas/Shown is switched off.
    std::string file = folder.write("pass.scn", R"(# every line below passes
launch
expect scene == Start
expect @Text.text == "shown"
expect @Text[0].text == "hidden"
activate /Canvas/Shown false
expect @Text.text == "hidden"
set /Canvas/Hidden:Text.text "changed \"quoted\""
expect label /Canvas/Hidden == "changed \"quoted\""
expect active /Canvas/Hidden == false
expect exists /Canvas/Nope == false
expect interactable /Canvas/Off == false
expect /Canvas/Shown:Text.fontSize == 24
frames 3
seconds 0.5
game-seconds 0.25
)");
    Outcome out = ScenarioFolder::run({file});
    EXPECT_EQ(out.exitCode, 0);
    // Only expect lines are counted, and the script has nine; activate, set and the waiting
    // commands add nothing.
    EXPECT_EQ(out.lines, std::vector<std::string>{"9 passed, 0 failed"});
}

TEST(ScenarioRunner, AFailedExpectationPrintsTheCommandAndWhatItGotAndExitsOne) {
    ScenarioFolder folder;
    std::string file = folder.write("fail.scn", R"(launch
expect @Text.text == "Hello"   # the comment is not part of the command
expect @Text.text != "Hello"
expect /Canvas/Shown:Text.fontSize > 30
)");
    Outcome out = ScenarioFolder::run({file});
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             expand("FAIL %F:2: expect @Text.text == \"Hello\" \xE2\x80\x94 got \"shown\"", file),
                             expand("FAIL %F:4: expect /Canvas/Shown:Text.fontSize > 30 \xE2\x80\x94 got 24", file),
                             "1 passed, 2 failed"}));
}

// A field that holds the game's state, which no scene file may set, is still the scenarios' to read and write.
TEST(ScenarioRunner, StateFieldsAreSetAndExpectedLikeAnyField) {
    ScenarioFolder folder;
    std::string file = folder.write("state.scn", R"(launch
expect /Mover:UseTarget.uses == 0
set /Mover:UseTarget.uses 3
expect /Mover:UseTarget.uses == 3
)");
    Outcome out = ScenarioFolder::run({file});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.lines, std::vector<std::string>{"2 passed, 0 failed"});
}

// Places, lists, clips and sounds: what level designers check beside fields.
TEST(ScenarioRunner, PlacesListsClipsAndSoundsReadAndWriteAsTheContractSays) {
    ScenarioFolder folder;
    // The distances follow from the parent's scale of 2: the child's local (0,1,0) lands at (1, 2
    // + 2*1, 3) = (1,4,3), 2 away. Turning the parent about y keeps the child on that axis, so it
    // stays 2. Moving the child to (5,2,3) makes it 5 - 1 = 4.
    std::string file = folder.write("reach.scn", R"(launch
frames 1
expect /Mover.position == (1,2,3)
expect /Mover/Child.localPosition == (0,1,0)
expect /Mover/Child.position == (1,4,3)
expect /Mover.scale == (2,2,2)
expect distance /Mover /Mover/Child == 2
set /Mover.rotation (0,90,0)
expect /Mover.rotation == (0,90,0)
expect distance /Mover /Mover/Child == 2
set /Mover/Child.position (5,2,3)
expect distance /Mover /Mover/Child == 4
expect @Animation.position == (1,2,3)
expect @Animation.clips.length == 2
expect @Animation.clips[1] == "walk"
expect @Animation.clips == ["idle", "walk"]
set @Animation.clips[0] "run"
expect @Animation.clips == [ "run", "walk" ]
set @Animation.clips []
expect @Animation.clips.length == 0
expect clip /Mover == "walk"
expect sound "rifle_shot"
expect sound-count "rifle_shot" == 1
sounds clear
expect no-sound "rifle_shot"
expect @Animation.clips[0] == "run"
)");
    Outcome out = ScenarioFolder::run({file});
    EXPECT_EQ(out.exitCode, 1);
    // Reading an index past the end is a failed expectation and exits 1; setting one is a script
    // error and exits 2, as the error cases below show.
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             expand("FAIL %F:26: expect @Animation.clips[0] == \"run\" \xE2\x80\x94 got index 0 of 0", file),
                             "18 passed, 1 failed"}));
}

struct ErrorCase {
    const char* script;
    const char* message;  // the line printed, "%F" for the file
};

TEST(ScenarioRunner, ScriptErrorsNameFileAndLineAndExitTwo) {
    // The limit of 35791394 seconds is 2147483647 / 60 rounded down, the longest wait whose frame
    // count at 60 a second still fits an int. 1e9 is read as a number and then meets that limit,
    // while 1e300, too large for a float, is already refused as a number. In the jump case only
    // the command word is echoed, with its control bytes spelled out.
    const ErrorCase cases[] = {
        {"jump 3\n", "%F:1: unknown command jump"},
        {"launch\nexpect /Canvas/Shown:Text.colour == 1\n", "%F:2: unknown field colour of Text"},
        {"launch\nactivate /Canvas/Nope true\n", "%F:2: no object /Canvas/Nope"},
        {"launch\ncall /Canvas/Play:Button fire\n", "%F:2: unknown operation fire on /Canvas/Play:Button"},
        {"launch\nexpect @Nothing.text == 1\n", "%F:2: unknown type Nothing"},
        {"launch\nexpect @Text[5].text == 1\n", "%F:2: no @Text[5] (there are 2)"},
        {"expect log \"unterminated\n", "%F:1: unterminated string"},
        {"frames many\n", "%F:1: expected a whole number, got many"},
        {"seconds soon\n", "%F:1: expected a number, got soon"},
        {"seconds 1e300\n", "%F:1: expected a number, got 1e300"},
        {"seconds -5\n", "%F:1: expected seconds from 0 to 35791394, got -5"},
        {"seconds 1e9\n", "%F:1: expected seconds from 0 to 35791394, got 1e9"},
        {"game-seconds -0.5\n", "%F:1: expected seconds from 0 to 35791394, got -0.5"},
        {"jump\x1b]2;owned\x07 \xff\xc3\n", "%F:1: unknown command jump\\x1b]2;owned\\x07"},
        {"seed -1\n", "%F:1: expected a whole number, got -1"},
        {"expect timescale == 1 2\n", "%F:1: usage: expect timescale OP X"},
        {"load Broken\n", "%F:1: scene failed to load: %S/Broken.yaml:5: type: unknown type 'Nothing'"},
        {"load Nowhere\n", "%F:1: scene failed to load: no scene file %S/Nowhere.yaml"},
        {"launch\nset @Animation.clips[2] \"run\"\n", "%F:2: @Animation.clips[2]: index 2 of 2"},
        {"launch\nset @Animation.clips.length 1\n", "%F:2: a list's length cannot be set"},
        {"launch\nset /Mover.position 3\n", "%F:2: /Mover.position: expected a vector (x,y,z)"},
        {"launch\nexpect @Animation.clips[x] == 1\n", "%F:2: bad index in clips[x]"},
        {"launch\nexpect clip /Canvas == \"walk\"\n", "%F:2: no animator on /Canvas"},
        {"launch\nexpect distance /Mover == 1\n", "%F:2: usage: expect distance PATH PATH OP D"},
    };
    ScenarioFolder folder;
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::string file = folder.write("error.scn", c.script);
        Outcome out = ScenarioFolder::run({file});
        EXPECT_EQ(out.exitCode, 2);
        // The whole output is compared, so an error must print one line and stop the file before
        // anything is counted.
        EXPECT_EQ(out.lines, (std::vector<std::string>{expand(c.message, file), "0 passed, 0 failed"}));
    }
}

// A device would be read forever; a folder is no scenario either.
TEST(ScenarioRunner, FilesThatAreNotRegularFilesAreRefused) {
    ScenarioFolder folder;
    // Borrows the path of a written file to name a folder beside it.
    const std::string directory = folder.write("x.scn", "") + ".d";
    fs::create_directories(directory);
    for (const std::string& path : {std::string("/dev/zero"), directory}) {
        SCOPED_TRACE(path);
        Outcome out = ScenarioFolder::run({path});
        EXPECT_EQ(out.exitCode, 2);
        // Not even the summary line is printed, unlike after a script error. The front() is
        // evaluated only when the check fails, that is when there is a line.
        EXPECT_TRUE(out.lines.empty()) << out.lines.front();
    }
}

// A script cannot run for weeks: each file has a frame budget, raised or lowered by --max-frames.
TEST(ScenarioRunner, AFileThatAsksForMoreFramesThanItsLimitStopsWithAnError) {
    ScenarioFolder folder;
    // 30 frames plus 0.5 s at 60 a second make the 60 already run. Adding 2147483647 to that does
    // not fit an int, so the case also catches a sum that wraps round and slips under the limit.
    const std::string file = folder.write("long.scn", "frames 30\nseconds 0.5\nframes 2147483647\n");
    Outcome out = ScenarioFolder::run({file}, "--max-frames 100");
    EXPECT_EQ(out.exitCode, 2);
    ASSERT_FALSE(out.lines.empty());
    EXPECT_EQ(out.lines.front(),
              file + ":3: a file may run at most 100 frames (--max-frames); 60 have run and 2147483647 more were asked for");
    // Exactly the limit is still allowed, and a file without expectations exits 0.
    EXPECT_EQ(ScenarioFolder::run({folder.write("short.scn", "frames 100\n")}, "--max-frames 100").exitCode, 0);
    out = ScenarioFolder::run({folder.write("default.scn", "frames 1000001\n")});
    ASSERT_FALSE(out.lines.empty());
    EXPECT_NE(out.lines.front().find("a file may run at most 1000000 frames"), std::string::npos) << out.lines.front();
}

// `screenshot FILE` writes inside the folder the run started in, and never through a link or over
// something that is not a regular file (the checks come before any window is opened).
TEST(ScenarioRunner, AScreenshotStaysInsideTheFolderTheRunStartedIn) {
    ScenarioFolder folder, elsewhere;
    fs::create_directories(folder.dir() / "run");
    // A link to a folder outside the run, so away/victim.png reaches an existing regular file and
    // only the link in its path gives a reason to refuse it.
    fs::create_directory_symlink(elsewhere.dir(), folder.dir() / "run" / "away");
    fs::create_symlink(elsewhere.dir() / "victim.png", folder.dir() / "run" / "shot.png");
    std::ofstream(elsewhere.dir() / "victim.png") << "keep";
    fs::create_directories(folder.dir() / "run" / "plain");
    struct Case {
        const char* file;
        const char* why;
    };
    const Case cases[] = {
        {"/tmp/o17-anywhere.png", "an absolute path"},
        {"../outside.png", "a path through .."},
        {"away/victim.png", "a path through the link away"},
        {"shot.png", "a path through the link shot.png"},
        {"plain", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string script = folder.write("shot.scn", std::string("screenshot \"") + c.file + "\"\n");
        // The && keeps the game from starting in the wrong folder if the cd fails.
        Outcome out = ScenarioFolder::run({script}, "", "cd '" + (folder.dir() / "run").string() + "' &&");
        EXPECT_EQ(out.exitCode, 2);
        ASSERT_FALSE(out.lines.empty());
        EXPECT_EQ(out.lines.front(), script + ":1: screenshot " + c.file + ": not written, " + c.why +
                                         " (a screenshot goes inside the folder the run started in)");
    }
    std::ifstream victim(elsewhere.dir() / "victim.png");
    // The refusal message alone would not show that nothing was written through either link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
}

// The temporary store sits in a private folder with a name no one can guess ahead; writes it could
// not keep (a file-size limit standing for a full disk) are an error of the file, not a silent pass.
TEST(ScenarioRunner, WritesTheStoreCouldNotKeepAreAnErrorAndNameThePrivateStore) {
    // The store gets a folder of its own, apart from the script's, so that the emptiness check at
    // the end sees only what the runner left behind.
    ScenarioFolder folder, temporary;
    const std::string file = folder.write("big.scn", "store string big \"" + std::string(200000, 'x') + "\"\nframes 2\n");
    // Past the file-size limit a process is normally killed by SIGXFSZ; with the signal ignored,
    // which the executable inherits, the write fails with an error instead. 64 blocks are 32 or 64
    // KiB, depending on the shell's block size, well below the 200000 characters stored.
    Outcome out = ScenarioFolder::run({file}, "", "trap '' XFSZ; ulimit -f 64; TMPDIR='" + temporary.dir().string() + "'");
    EXPECT_EQ(out.exitCode, 2);
    ASSERT_FALSE(out.lines.empty());
    const std::string& line = out.lines.front();
    // Stops where the unpredictable part of the folder's name begins. No line number follows the
    // file, because the error belongs to the file as a whole.
    const std::string prefix = file + ": 1 change(s) to the settings store " + temporary.dir().string() + "/outpost-scenario-";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    EXPECT_NE(line.find("/settings.db could not be saved (the disk may be full)"), std::string::npos) << line;
    EXPECT_TRUE(fs::is_empty(temporary.dir())) << "the private folder is removed";
}

// A failed expectation prints what the file says and what the game holds; neither may drive the terminal.
TEST(ScenarioRunner, FailLinesEscapeControlBytes) {
    ScenarioFolder folder;
    std::string file = folder.write("bytes.scn", "launch\nset /Canvas/Shown:Text.text \"a\x1b[2Jb\"\n"
                                                 "expect @Text.text == \"\xe2\x9c\x93\x07\"\n");
    Outcome out = ScenarioFolder::run({file});
    EXPECT_EQ(out.exitCode, 1);
    // The check mark's three UTF-8 bytes come through unchanged, while the bell and escape bytes
    // are printed as \x07 and \x1b, in the echoed command as well as in the value found.
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             expand("FAIL %F:3: expect @Text.text == \"\xe2\x9c\x93\\x07\" \xE2\x80\x94 got \"a\\x1b[2Jb\"", file),
                             "0 passed, 1 failed"}));
}

TEST(ScenarioRunner, AnErrorOutranksFailuresAndStopsOnlyItsOwnFile) {
    ScenarioFolder folder;
    std::string broken = folder.write("broken.scn", "launch\nexpect scene == Other\nbogus\nexpect scene == Start\n");
    std::string fine = folder.write("fine.scn", "launch\nexpect scene == Start\n");
    Outcome out = ScenarioFolder::run({broken, fine});
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_EQ(out.lines,
              (std::vector<std::string>{expand("FAIL %F:2: expect scene == Other \xE2\x80\x94 got Start", broken),
                                        expand("%F:3: unknown command bogus", broken), "1 passed, 1 failed"}));
}

TEST(ScenarioRunner, EachFileStartsFreshAndVerboseListsThePasses) {
    ScenarioFolder folder;
    std::string first = folder.write("first.scn", "store int level 5\nexpect store int level == 5\nlaunch\n");
    // Each line would fail if the first file's stored level, launched scene or time scale carried
    // over.
    std::string second =
        folder.write("second.scn", "expect store absent level\nexpect scene == \"\"\nexpect timescale == 1\n");
    Outcome out = ScenarioFolder::run({first, second}, "--verbose");
    EXPECT_EQ(out.exitCode, 0);
    // Verbose adds a line for each passed expectation only, so the store and launch lines of the
    // first file print nothing.
    EXPECT_EQ(out.lines,
              (std::vector<std::string>{expand("ok %F:2", first), expand("ok %F:1", second), expand("ok %F:2", second),
                                        expand("ok %F:3", second), "4 passed, 0 failed"}));
}

/// Stops game time when told to.
class Clock : public Behaviour {
public:
    // At scale 0 frames still run but add no game time.
    void Freeze() { Time::setTimeScale(0.0f); }
    // Makes the method callable from a script as "call @TestClock Freeze".
    static void bind(TypeBuilder<Clock>& t) { t.op("Freeze", &Clock::Freeze); }
};

TEST(ScenarioRunner, GameSecondsWithGameTimeStoppedIsAnError) {
    // The registry belongs to this process and the built executable does not have this type, hence
    // the direct call to runScenarios below. The name registered here, not the C++ one, is what
    // the script uses.
    Registry::get().add<Clock>("TestClock");
    // The scenes folder is shared by the whole process, so it is put back afterwards for the tests
    // that follow.
    const std::string savedScenes = scenesDir();
    setScenesDir(std::string(O17_TEST_DATA) + "/scenes/core");
    ScenarioFolder folder;
    std::string file = folder.write("stuck.scn", "load Clock\ncall @TestClock Freeze\ngame-seconds 1\n");
    app::ScenarioOptions options;
    options.files = {file};
    testing::internal::CaptureStdout();
    int code = app::runScenarios(options);
    std::string out = testing::internal::GetCapturedStdout();
    // Console echo is process-wide too, and is switched on here for later tests.
    Debug::setConsoleEcho(true);
    setScenesDir(savedScenes);
    EXPECT_EQ(code, 2);
    // The wait counts game time, which never reaches 1 s once frozen. The runner gives up after
    // 100000 frames, well before the default budget of 1000000, so the message names the stopped
    // clock and not the frame limit.
    EXPECT_EQ(out, file + ":3: game time stuck at 0 s after 100000 frames (time scale 0)\n0 passed, 0 failed\n");
}

}  // namespace
}  // namespace o17::test
