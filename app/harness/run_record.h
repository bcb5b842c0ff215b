// SPDX-License-Identifier: MIT
// Recording a run and playing it back: `--record FILE` keeps the level, the seed, the stored progress
// at the start, the options and, frame by frame, the frame's time, the input it took and the buttons
// pressed before it; `--replay FILE` plays that back and ends the same way, with the same state hash.
#pragma once

#include "engine/core/input_state.h"
#include "engine/core/subsystem.h"
#include "engine/store/stored_value.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace o17::app {

struct RecordedFrame {
    std::vector<std::string> presses;  ///< scene paths of the buttons pressed before the frame
    std::vector<InputCommand> inputs;  ///< what the frame's input took, in order
    float delta = 0;                   ///< real seconds the frame ran
};

struct RunRecord {
    int level = 0;
    uint64_t seed = 1;
    bool bot = false;
    StoredValues progress;
    /// The frames of a run being recorded; a loaded record leaves them in its file (`source`).
    std::vector<RecordedFrame> frames;
    std::string source;

    /// A record file may be this large at most (a run of many hours).
    static constexpr long long kMaxBytes = 64LL << 20;
    /// A frame lasts more than 0 and at most this many seconds.
    static constexpr float kMaxFrameSeconds = 60.0f;

    bool save(const std::string& path, std::string& error) const;
    /// Reads a record's level, seed, options and progress, and checks every frame in it without
    /// keeping them; `error` names the file and the line of what is wrong.
    static bool load(const std::string& path, RunRecord& out, std::string& error);
};

/// Reads a record file line by line: the header into a record, the frames one at a time.
class RecordReader {
public:
    /// False (with `error`) when the file cannot be read, is too large or is not a record.
    bool open(const std::string& path, std::string& error);
    /// The next frame into `frame`, the header lines met on the way into `header`; false at the
    /// end, or on a line that cannot be read (then with `error`).
    bool next(RunRecord& header, RecordedFrame& frame, std::string& error);

private:
    std::ifstream in_;
    std::string path_;
    int line_ = 1;
};

/// Adds each frame of the run to a record. Add it before anything that presses buttons after a frame
/// (the bot), so those presses count for the next frame.
class RunRecorder : public Subsystem {
public:
    explicit RunRecorder(RunRecord& record);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    void frameEnd() override;

private:
    RunRecord& record_;
    RecordedFrame pending_;
};

/// Feeds a loaded record back, reading its file a frame at a time: before each frame the buttons
/// pressed and the input taken then.
class RunReplayer : public Subsystem {
public:
    explicit RunReplayer(const RunRecord& record);
    /// Gives the first frame its presses and input.
    void start();
    void frameEnd() override;
    /// Real seconds of the frame about to run.
    float nextDelta() const;
    bool done() const { return done_; }

private:
    void readNext();
    void feed(const RecordedFrame& frame);
    RecordReader reader_;
    RunRecord header_;
    RecordedFrame current_;
    bool done_ = false;
};

/// A hash of the state of the running game: every live object's name, active flag and place, the
/// stored values and the game time.
uint64_t runStateHash();

}  // namespace o17::app
