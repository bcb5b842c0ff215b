// SPDX-License-Identifier: MIT
// Recording a run's inputs and playing them back, with the record file's reader and writer.
#include "app/harness/run_record.h"

#include "engine/core/ui_state.h"
#include "engine/store/store_backend.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

#include "platform/log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace o17::app {

namespace {

// Captures a run as a text file of tab-separated lines and feeds it back frame by frame. The
// recorder collects input and button presses through observers into a pending frame, which
// `frameEnd` closes with its real duration. In the file a frame's presses and inputs come before
// its `frame` line, so the reader gathers lines until that one ends the frame. Loading reads the
// whole file once to check it and keeps only the header; the replayer then opens the same file
// again and stays one frame ahead of the game.
constexpr const char* kMagic = "outpost17-record 1";

using Kind = InputCommand::Kind;
const std::map<Kind, std::string> kKindWords = {
    {Kind::Press, "press"}, {Kind::Release, "release"}, {Kind::Tap, "tap"}, {Kind::Axis, "axis"}};

/// Text fields are written with tabs, line ends and backslashes escaped, so a line is a list of fields.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Undoes `escape`: a backslash before `t` or `n` gives a tab or a line end, before any other
// character that character itself, and a backslash that ends the text is kept.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

// Splits at the raw tabs first and unescapes each piece afterwards, so a tab inside a name,
// written as a backslash and `t`, does not split it. An empty line gives no fields.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) out.push_back(unescape(field));
    return out;
}

/// Floats as text that reads back to the same bits.
std::string exact(float f) {
    char text[32];
    // Nine significant digits tell every finite 32-bit float apart: 1/60 is written as
    // 0.0166666675 and reads back unchanged.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return text;
}

// `std::stof` throws on text without a number, and text left over after the number, as in `1.5x`,
// is refused too. It does accept `nan` and `inf`, so a caller that needs a finite number tests for
// that.
bool parseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

/// A whole number in the int range, read as one (through a float, 16777217 would read as 16777216).
bool parseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        if (used != text.size() || v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// A frame's real seconds: a number above 0 and within the bound (not a number, or time running
/// backwards or without end, would break the animation and the clock).
bool parseFrameSeconds(const std::string& text, float& out) {
    return parseFloat(text, out) && std::isfinite(out) && out > 0 && out <= RunRecord::kMaxFrameSeconds;
}

// The same text goes into the record file and into `runStateHash`, so changing it changes the
// hashes as well as the format.
std::string valueLine(const std::string& key, const StoredValue& v) {
    if (auto* i = std::get_if<int>(&v)) return "store\tint\t" + escape(key) + "\t" + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "store\tfloat\t" + escape(key) + "\t" + exact(*f);
    return "store\tstring\t" + escape(key) + "\t" + escape(std::get<std::string>(v));
}

bool parseStored(const std::vector<std::string>& f, RunRecord& r) {
    if (f.size() != 4) return false;
    if (f[1] == "string") {
        r.progress[f[2]] = f[3];
        return true;
    }
    int whole = 0;
    float number = 0;
    if (f[1] == "int" && parseInt(f[3], whole)) r.progress[f[2]] = whole;
    else if (f[1] == "float" && parseFloat(f[3], number)) r.progress[f[2]] = number;
    else return false;
    return true;
}

// An axis line has three fields and the others two. The input is added last, once the checks have
// passed, so a refused line leaves the frame as it was. `f` must not be empty.
bool parseInput(const std::vector<std::string>& f, RecordedFrame& frame) {
    for (const auto& [kind, word] : kKindWords) {
        if (f[0] != word) continue;
        InputCommand c{kind, f.size() > 1 ? f[1] : "", 0};
        if (kind == Kind::Axis) return f.size() == 3 && parseFloat(f[2], c.value) && (frame.inputs.push_back(c), true);
        return f.size() == 2 && (frame.inputs.push_back(c), true);
    }
    return false;
}

bool parseHeaderOrInput(const std::vector<std::string>& f, RunRecord& r, RecordedFrame& pending);

enum class LineRead { Understood, FrameEnded, NotUnderstood };

/// One line of a record into `r`, or into the frame `pending`.
LineRead parseLine(const std::vector<std::string>& f, RunRecord& r, RecordedFrame& pending) {
    if (!f.empty() && f[0] == "frame")
        return f.size() == 2 && parseFrameSeconds(f[1], pending.delta) ? LineRead::FrameEnded : LineRead::NotUnderstood;
    return parseHeaderOrInput(f, r, pending) ? LineRead::Understood : LineRead::NotUnderstood;
}

/// A line of the header, or an input or press of the frame being read; false when not understood.
bool parseHeaderOrInput(const std::vector<std::string>& f, RunRecord& r, RecordedFrame& pending) {
    if (f.empty()) return true;
    const std::string& what = f[0];
    if (what == "level" && f.size() == 2) return parseInt(f[1], r.level);
    if (what == "seed" && f.size() == 2) {
        try {
            r.seed = std::stoull(f[1]);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (what == "bot" && f.size() == 2) return r.bot = f[1] == "1", true;
    if (what == "store") return parseStored(f, r);
    if (what == "click" && f.size() == 2) return pending.presses.push_back(f[1]), true;
    return parseInput(f, pending);
}

// Xors each byte in and multiplies, wrapping at 64 bits, so the order of the bytes counts as well
// as their values.
void mix(uint64_t& h, const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
}

// An object that is not alive leaves out its whole subtree. Children follow their parent in list
// order and positions go in as raw bytes, so a changed sibling order or the smallest drift alters
// the hash.
void mixObject(uint64_t& h, const GameObject& go) {
    if (!go.alive()) return;
    mix(h, go.name.data(), go.name.size());
    bool active = go.activeSelf();
    mix(h, &active, sizeof active);
    Vec3 p = go.transform().position();
    mix(h, &p, sizeof p);
    for (const GameObject* child : go.children()) mixObject(h, *child);
}

}  // namespace

bool RunRecord::save(const std::string& path, std::string& error) const {
    std::ofstream out(path);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << kMagic << "\nlevel\t" << level << "\nseed\t" << seed << "\nbot\t" << (bot ? 1 : 0) << "\n";
    std::map<std::string, StoredValue> sorted(progress.begin(), progress.end());
    for (const auto& [key, value] : sorted) out << valueLine(key, value) << "\n";
    for (const RecordedFrame& f : frames) {
        // Presses come before inputs, as `feed` applies them, and `frame` comes last because it
        // tells the reader that the frame is complete.
        for (const std::string& p : f.presses) out << "click\t" << escape(p) << "\n";
        for (const InputCommand& c : f.inputs) {
            out << kKindWords.at(c.kind) << "\t" << escape(c.name);
            if (c.kind == Kind::Axis) out << "\t" << exact(c.value);
            out << "\n";
        }
        out << "frame\t" << exact(f.delta) << "\n";
    }
    // Buffered text may fail only when it is written out, for example on a full disk, so the
    // stream is flushed before it is tested.
    out.flush();
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

bool RecordReader::open(const std::string& path, std::string& error) {
    path_ = path;
    line_ = 1;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > static_cast<uintmax_t>(RunRecord::kMaxBytes)) {
        error = path + ": a record of " + std::to_string(bytes) + " bytes is larger than the " +
                std::to_string(RunRecord::kMaxBytes) + " a record may have";
        return false;
    }
    in_.open(path);
    std::string line;
    if (!in_ || !std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read " + path + " (not a readable file)";
        return false;
    }
    if (!std::getline(in_, line) || line != kMagic) {
        error = path + ":1: not a run record (it should start with \"" + kMagic + "\")";
        return false;
    }
    return true;
}

// Returns false both at the end and on a bad line; only the text in `error` tells them apart, and
// it is not cleared here, so the caller passes it in empty. Lines after the last `frame` line end
// up in `frame` but are not returned as a frame.
bool RecordReader::next(RunRecord& header, RecordedFrame& frame, std::string& error) {
    frame = {};
    std::string line;
    while (std::getline(in_, line)) {
        ++line_;
        switch (parseLine(fields(line), header, frame)) {
            case LineRead::Understood: continue;
            case LineRead::FrameEnded: return true;
            case LineRead::NotUnderstood:
                error = path_ + ":" + std::to_string(line_) + ": cannot read \"" + line + "\"" +
                        (line.rfind("frame", 0) == 0 ? " (a frame lasts more than 0 and at most " +
                                                            std::to_string(static_cast<int>(RunRecord::kMaxFrameSeconds)) +
                                                            " seconds)"
                                                      : "");
                return false;
        }
    }
    return false;
}

bool RunRecord::load(const std::string& path, RunRecord& out, std::string& error) {
    RecordReader reader;
    if (!reader.open(path, error)) return false;
    RunRecord r;
    RecordedFrame frame;
    error.clear();
    while (reader.next(r, frame, error)) {
    }
    if (!error.empty()) return false;
    r.source = path;
    // Level 0, the default, also means that there was no `level` line. `out` is written only after
    // this last check.
    if (r.level < 1 || r.level > 17) {
        error = path + ": the record names no level from 1 to 17";
        return false;
    }
    out = std::move(r);
    return true;
}

// Both observers hold `this`, so the destructor has to remove them, and `record` must outlive the
// recorder.
RunRecorder::RunRecorder(RunRecord& record) : record_(record) {
    setInputObserver([this](const InputCommand& c) { pending_.inputs.push_back(c); });
    setButtonPressObserver([this](const Button& b) { pending_.presses.push_back(scenePath(b.gameObject())); });
}

RunRecorder::~RunRecorder() {
    setInputObserver({});
    setButtonPressObserver({});
}

void RunRecorder::frameEnd() {
    pending_.delta = Time::unscaledDeltaTime();
    record_.frames.push_back(std::move(pending_));
    // A moved-from frame has unspecified contents, so it is set anew before the next input
    // arrives.
    pending_ = {};
}

// The frames are not in the loaded record, so its source file is opened again. If that fails the
// replay is done at once.
RunReplayer::RunReplayer(const RunRecord& record) {
    std::string error;
    done_ = !reader_.open(record.source, error);
}

void RunReplayer::readNext() {
    std::string error;
    // The record was read through once when it was loaded: a line that fails now is a file changed since.
    if (!done_ && !reader_.next(header_, current_, error)) done_ = true;
    if (!error.empty()) Debug::error("replay: " + error);
}

// Call it before the first frame: `frameEnd` feeds only the frame that follows.
void RunReplayer::start() {
    readNext();
    if (!done_) feed(current_);
}

void RunReplayer::frameEnd() {
    readNext();
    if (!done_) feed(current_);
}

float RunReplayer::nextDelta() const { return done_ ? 0.0f : current_.delta; }

void RunReplayer::feed(const RecordedFrame& frame) {
    for (const std::string& path : frame.presses) {
        // A leading slash is cut, so `/Canvas/Start` is looked up as `Canvas/Start`. A path that
        // finds no button is passed over.
        GameObject* go = findObject(path.empty() || path[0] != '/' ? path : path.substr(1));
        if (Button* b = go ? go->getComponent<Button>() : nullptr) b->press();
    }
    for (const InputCommand& c : frame.inputs) {
        switch (c.kind) {
            case Kind::Press: Input::press(c.name); break;
            case Kind::Release: Input::release(c.name); break;
            case Kind::Tap: Input::tap(c.name); break;
            case Kind::Axis: Input::setAxis(c.name, c.value); break;
        }
    }
}

uint64_t runStateHash() {
    uint64_t h = 1469598103934665603ull;
    for (const GameObject* root : sceneRoots()) mixObject(h, *root);
    StoredValues values = storeSnapshot();
    // Sorted, so that the snapshot's own order cannot reach the hash.
    std::map<std::string, StoredValue> sorted(values.begin(), values.end());
    for (const auto& [key, value] : sorted) {
        std::string line = valueLine(key, value);
        mix(h, line.data(), line.size());
    }
    float t = Time::time();
    mix(h, &t, sizeof t);
    return h;
}

}  // namespace o17::app
