// SPDX-License-Identifier: MIT
// Recording a run's inputs and playing them back, with the record file's reader and writer.
#include "app/harness/run_record.h"

#include "engine/core/ui_state.h"
#include "engine/store/store_backend.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace o17::app {

namespace {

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
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return text;
}

bool parseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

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
    float number = 0;
    if (!parseFloat(f[3], number)) return false;
    if (f[1] == "int") r.progress[f[2]] = static_cast<int>(number);
    else if (f[1] == "float") r.progress[f[2]] = number;
    else return false;
    return true;
}

bool parseInput(const std::vector<std::string>& f, RecordedFrame& frame) {
    for (const auto& [kind, word] : kKindWords) {
        if (f[0] != word) continue;
        InputCommand c{kind, f.size() > 1 ? f[1] : "", 0};
        if (kind == Kind::Axis) return f.size() == 3 && parseFloat(f[2], c.value) && (frame.inputs.push_back(c), true);
        return f.size() == 2 && (frame.inputs.push_back(c), true);
    }
    return false;
}

/// One line of a record into `r`; false when the line is not understood.
bool parseLine(const std::vector<std::string>& f, RunRecord& r, RecordedFrame& pending) {
    if (f.empty()) return true;
    const std::string& what = f[0];
    float number = 0;
    if (what == "level" && f.size() == 2 && parseFloat(f[1], number)) return r.level = static_cast<int>(number), true;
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
    if (what == "frame" && f.size() == 2 && parseFloat(f[1], pending.delta)) {
        r.frames.push_back(std::move(pending));
        pending = {};
        return true;
    }
    return parseInput(f, pending);
}

void mix(uint64_t& h, const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
}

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
        for (const std::string& p : f.presses) out << "click\t" << escape(p) << "\n";
        for (const InputCommand& c : f.inputs) {
            out << kKindWords.at(c.kind) << "\t" << escape(c.name);
            if (c.kind == Kind::Axis) out << "\t" << exact(c.value);
            out << "\n";
        }
        out << "frame\t" << exact(f.delta) << "\n";
    }
    out.flush();
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

bool RunRecord::load(const std::string& path, RunRecord& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = path + ":1: not a run record (it should start with \"" + kMagic + "\")";
        return false;
    }
    RunRecord r;
    RecordedFrame pending;
    for (int number = 2; std::getline(in, line); ++number) {
        if (!parseLine(fields(line), r, pending)) {
            error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    if (r.level < 1 || r.level > 17) {
        error = path + ": the record names no level from 1 to 17";
        return false;
    }
    out = std::move(r);
    return true;
}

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
    pending_ = {};
}

RunReplayer::RunReplayer(const RunRecord& record) : record_(record) {}

void RunReplayer::start() {
    if (!done()) feed(record_.frames[next_]);
}

void RunReplayer::frameEnd() {
    if (done()) return;
    if (++next_ < record_.frames.size()) feed(record_.frames[next_]);
}

float RunReplayer::nextDelta() const { return done() ? 0.0f : record_.frames[next_].delta; }

void RunReplayer::feed(const RecordedFrame& frame) {
    for (const std::string& path : frame.presses) {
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
