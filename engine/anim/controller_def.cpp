// SPDX-License-Identifier: MIT
// Implements animation controller definitions: parameters, states and transitions read from YAML.
#include "engine/anim/controller_def.h"

#include "engine/anim/clip_library.h"
#include "engine/core/scenes_dir.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace o17::anim {

// Turns YAML text into a ControllerDef and keeps the definitions that loaded. findController asks
// readController for a name not yet in its cache; that picks a file or a built-in text and hands
// it to parseController. Parameters are read first, then states, the default state and
// transitions, because conditions and state references are resolved to indices into lists that
// must already be filled. One Reader goes through all these steps, and once it holds an error the
// later steps are skipped and the caller gets null, not a half-filled definition.
const char* paramTypeName(ParamType t) {
    switch (t) {
        case ParamType::Bool:
            return "bool";
        case ParamType::Int:
            return "int";
        case ParamType::Float:
            return "float";
        case ParamType::Trigger:
            return "trigger";
    }
    return "?";
}

int ControllerDef::paramIndex(const std::string& n) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == n) return static_cast<int>(i);
    return -1;
}

// Returns the first match by linear search. The -1 also serves readStates as "not defined yet" in
// its duplicate check.
int ControllerDef::stateIndex(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

/// An animator file is a page or two; anything near this is not one.
constexpr size_t kMaxControllerBytes = 1u << 20;

/// Collects the first error with the place it was found; every parse step checks `failed()`.
class Reader {
public:
    Reader(std::string source, std::string& error) : source_(std::move(source)), error_(error) {}

    /// The entry being read: a field missing from it is reported at its line.
    void enter(const YAML::Node& entry) { entryLine_ = lineOf(entry); }

    bool fail(const YAML::Node& at, const std::string& field, const std::string& what) {
        if (error_.empty()) {
            int line = lineOf(at);
            error_ = source_ + ":" + std::to_string(line ? line : entryLine_) + ": " + field + ": " + what;
        }
        return false;
    }
    bool failed() const { return !error_.empty(); }

    bool readString(const YAML::Node& n, const std::string& field, std::string& out) {
        if (!n) return fail(n, field, "missing");
        if (!n.IsScalar()) return fail(n, field, "expected a text");
        out = n.Scalar();
        return true;
    }
    bool readFloat(const YAML::Node& n, const std::string& field, float& out) {
        if (!n.IsScalar()) return fail(n, field, "expected a number");
        std::istringstream in(n.Scalar());
        in >> out;
        // The whole text must be a number: "0.25" is read up to the end of the stream, while
        // "0.25s" leaves the s unread, so eof() is false and the value is refused.
        if (in.fail() || !in.eof()) return fail(n, field, "expected a number, got \"" + n.Scalar() + "\"");
        return true;
    }
    // Accepts only the exact lowercase words; "True" or "yes" is an error, not a false.
    bool readBool(const YAML::Node& n, const std::string& field, bool& out) {
        if (n.IsScalar() && (n.Scalar() == "true" || n.Scalar() == "false")) {
            out = n.Scalar() == "true";
            return true;
        }
        return fail(n, field, "expected true or false");
    }

private:
    // A missing field (yaml-cpp hands out an invalid node for it) has no place of its own: 0.
    static int lineOf(const YAML::Node& n) { return n && n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

    std::string source_;
    std::string& error_;
    int entryLine_ = 0;
};

bool parseParamType(const std::string& text, ParamType& out) {
    static const std::map<std::string, ParamType> kTypes = {{"bool", ParamType::Bool},
                                                            {"int", ParamType::Int},
                                                            {"float", ParamType::Float},
                                                            {"trigger", ParamType::Trigger}};
    auto it = kTypes.find(text);
    if (it == kTypes.end()) return false;
    out = it->second;
    return true;
}

// Parameters are optional, so a missing node is no error. An entry is either the short form `name:
// type`, which leaves the default at 0, or a map with `type` and an optional `default`. The order
// of the entries fixes the indices that conditions store.
void readParams(Reader& r, const YAML::Node& node, ControllerDef& def) {
    if (!node) return;
    if (!node.IsMap()) {
        r.fail(node, "parameters", "expected a map of name: type");
        return;
    }
    for (auto it = node.begin(); it != node.end() && !r.failed(); ++it) {
        ParamDef p;
        p.name = it->first.Scalar();
        std::string field = "parameters." + p.name;
        const YAML::Node v = it->second;  // a copy: the iterator hands out a temporary pair
        std::string typeText;
        if (v.IsMap()) {
            r.enter(v);
            if (!r.readString(v["type"], field + ".type", typeText)) return;
            const YAML::Node& d = v["default"];
            // Values of every parameter type are held as floats, so true becomes 1 and false 0.
            // Any other default goes through readFloat: `default: 3` gives 3.
            if (d && d.IsScalar() && (d.Scalar() == "true" || d.Scalar() == "false")) {
                p.defaultValue = d.Scalar() == "true" ? 1.0f : 0.0f;
            } else if (d && !r.readFloat(d, field + ".default", p.defaultValue)) {
                return;
            }
        } else if (!r.readString(v, field, typeText)) {
            return;
        }
        if (!parseParamType(typeText, p.type)) {
            r.fail(v, field, "unknown type \"" + typeText + "\" (bool, int, float or trigger)");
            return;
        }
        def.params.push_back(p);
    }
}

// Unlike parameters, states are required, and an empty list is refused. A state's position in the
// list becomes the index used by transitions and defaultState.
void readStates(Reader& r, const YAML::Node& node, ControllerDef& def) {
    if (!node || !node.IsSequence() || node.size() == 0) {
        r.fail(node, "states", "expected a list of at least one state");
        return;
    }
    for (size_t i = 0; i < node.size() && !r.failed(); ++i) {
        const YAML::Node& s = node[i];
        std::string field = "states[" + std::to_string(i) + "]";
        StateDef st;
        if (!s.IsMap()) {
            r.fail(s, field, "expected {name, clip}");
            return;
        }
        r.enter(s);
        if (!r.readString(s["name"], field + ".name", st.name)) return;
        // Leaving out the clip is allowed and keeps the name empty. A name that is given must be
        // known to the clip library at load time, so a misspelled clip is reported here with its
        // line.
        if (s["clip"]) {
            if (!r.readString(s["clip"], field + ".clip", st.clip)) return;
            if (!findClip(st.clip)) {
                r.fail(s["clip"], field + ".clip", "no clip \"" + st.clip + "\"");
                return;
            }
        }
        if (s["speed"] && !r.readFloat(s["speed"], field + ".speed", st.speed)) return;
        if (s["final"] && !r.readBool(s["final"], field + ".final", st.final)) return;
        // Runs before push_back, so the search sees only the earlier states and cannot match this
        // one. Names must be unique because transitions refer to states by name.
        if (def.stateIndex(st.name) >= 0) {
            r.fail(s["name"], field + ".name", "state \"" + st.name + "\" is defined twice");
            return;
        }
        def.states.push_back(st);
    }
}

bool parseCompareOp(const std::string& op, CompareOp& out) {
    static const std::map<std::string, CompareOp> kOps = {
        {"==", CompareOp::Equal}, {"!=", CompareOp::NotEqual},     {">", CompareOp::Greater},
        {"<", CompareOp::Less},   {">=", CompareOp::GreaterEqual}, {"<=", CompareOp::LessEqual}};
    auto it = kOps.find(op);
    if (it == kOps.end()) return false;
    out = it->second;
    return true;
}

/// "name" (bool true or trigger raised), "!name" (bool false), "name <op> number" (int or float).
bool readCondition(Reader& r, const YAML::Node& n, const std::string& field, const ControllerDef& def, Condition& c) {
    std::string text;
    if (!r.readString(n, field, text)) return false;
    // The text is split at white space, so the spaces matter: "speed >= 0.5" gives three pieces,
    // but "speed>=0.5" is taken as one long name and ends in "no parameter".
    std::istringstream in(text);
    std::string name, op, value;
    in >> name >> op >> value;
    bool negated = !name.empty() && name[0] == '!';
    // The mark must go before the lookup, as it is not part of the name: "!grounded" looks up
    // "grounded" and becomes IsFalse.
    if (negated) name.erase(0, 1);
    c.param = def.paramIndex(name);
    if (c.param < 0) return r.fail(n, field, "no parameter \"" + name + "\"");
    ParamType type = def.params[c.param].type;
    // Without an operator the condition is a plain yes or no, which only bools and triggers can
    // answer; below this block only ints and floats are accepted.
    if (op.empty()) {
        if (type != ParamType::Bool && type != ParamType::Trigger)
            return r.fail(n, field, "\"" + name + "\" is " + paramTypeName(type) + ": compare it with a number");
        if (negated && type == ParamType::Trigger) return r.fail(n, field, "a trigger cannot be negated");
        c.op = negated ? CompareOp::IsFalse : CompareOp::IsTrue;
        return true;
    }
    if (type != ParamType::Int && type != ParamType::Float)
        return r.fail(n, field, "\"" + name + "\" is " + paramTypeName(type) + ": write just its name");
    if (negated || !parseCompareOp(op, c.op)) return r.fail(n, field, "unknown comparison \"" + text + "\"");
    std::istringstream number(value);
    number >> c.value;
    // Same whole-text rule as in readFloat: "speed > 2x" is refused, and so is "speed >" with
    // nothing after it.
    if (value.empty() || number.fail() || !number.eof())
        return r.fail(n, field, "expected a number after " + op + " in \"" + text + "\"");
    return true;
}

// Gives a state index, -1 for "Any", or -2 once an error has been recorded. "Any" is tested before
// the lookup, so where it is allowed it wins over a state of that name; with `allowAny` false it
// is looked up like any other name.
int readStateRef(Reader& r, const YAML::Node& n, const std::string& field, const ControllerDef& def, bool allowAny) {
    std::string name;
    if (!r.readString(n, field, name)) return -2;
    if (allowAny && name == "Any") return -1;
    int idx = def.stateIndex(name);
    if (idx < 0) r.fail(n, field, "no state \"" + name + "\"");
    return idx < 0 ? -2 : idx;
}

void readTransitions(Reader& r, const YAML::Node& node, ControllerDef& def) {
    if (!node) return;
    if (!node.IsSequence()) {
        r.fail(node, "transitions", "expected a list");
        return;
    }
    for (size_t i = 0; i < node.size() && !r.failed(); ++i) {
        const YAML::Node& t = node[i];
        std::string field = "transitions[" + std::to_string(i) + "]";
        if (!t.IsMap()) {
            r.fail(t, field, "expected {from, to, when}");
            return;
        }
        r.enter(t);
        TransitionDef tr;
        tr.from = readStateRef(r, t["from"], field + ".from", def, true);
        tr.to = readStateRef(r, t["to"], field + ".to", def, false);
        // Checked before anything is stored, so the -2 of a failed reference never reaches a
        // TransitionDef, whose numbers are later used as state indices.
        if (r.failed()) return;
        if (t["duration"] && !r.readFloat(t["duration"], field + ".duration", tr.duration)) return;
        // The presence of the key turns the exit time on, whatever its value; without it exitTime
        // keeps its default and is not looked at.
        if (t["exit"]) {
            tr.hasExitTime = true;
            if (!r.readFloat(t["exit"], field + ".exit", tr.exitTime)) return;
        }
        if (t["self"] && !r.readBool(t["self"], field + ".self", tr.canTransitionToSelf)) return;
        const YAML::Node& when = t["when"];
        if (when && !when.IsSequence()) {
            r.fail(when, field + ".when", "expected a list of conditions");
            return;
        }
        // A missing `when` leaves the list empty, and a transition with no conditions can fire as
        // soon as its state and exit time allow.
        for (size_t k = 0; when && k < when.size(); ++k) {
            Condition c;
            if (!readCondition(r, when[k], field + ".when[" + std::to_string(k) + "]", def, c)) return;
            tr.when.push_back(c);
        }
        // File order is kept because it is the priority: ControllerRuntime::update takes the first
        // transition that can fire.
        def.transitions.push_back(tr);
    }
}

}  // namespace

std::unique_ptr<ControllerDef> parseController(const std::string& name, const std::string& yamlText,
                                               const std::string& source, std::string& error) {
    // Reader treats any text in `error` as a failure, so a message left from an earlier call would
    // make this parse fail from the start.
    error.clear();
    YAML::Node root;
    try {
        root = YAML::Load(yamlText);
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from 0, hence the + 1.
        error = source + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return nullptr;
    }
    Reader r(source, error);
    if (!root.IsMap()) {
        r.fail(root, "controller", "expected a map with parameters, states and transitions");
        return nullptr;
    }
    auto def = std::make_unique<ControllerDef>();
    def->name = name;
    readParams(r, root["parameters"], *def);
    if (!r.failed()) readStates(r, root["states"], *def);
    if (!r.failed() && root["default"]) {
        int idx = readStateRef(r, root["default"], "default", *def, false);
        // Without a `default` key defaultState stays 0, the first state in the list. The test
        // keeps a failed lookup's -2 out of the definition.
        if (idx >= 0) def->defaultState = idx;
    }
    if (!r.failed()) readTransitions(r, root["transitions"], *def);
    if (r.failed()) return nullptr;
    return def;
}

std::unique_ptr<ControllerDef> readController(const std::string& name, std::string& error) {
    error.clear();
    // A controller is named, not located: a name must not reach outside the animators folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
        error = "bad animator controller name \"" + name + "\" (a plain name, no folders)";
        return nullptr;
    }
    namespace fs = std::filesystem;
    fs::path file = fs::path(scenesDir()) / "animators" / (name + ".yaml");
    std::error_code ec;
    std::string text;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is handled as a file instead of quietly giving the built-in.
    if (fs::exists(fs::symlink_status(file, ec))) {
        if (!insideScenes("animators/" + name + ".yaml", file))
            error = file.string() + ": leads outside the scenes folder " + scenesDir();
        else if (readDataFile(file.string(), kMaxControllerBytes, text, error))
            return parseController(name, text, file.string(), error);
        // A file that is present but refused does not fall back to the built-in of the same name;
        // the caller gets null.
        return nullptr;
    }
    if (const char* builtin = builtinControllerText(name))
        return parseController(name, builtin, "built-in controller " + name, error);
    error = "no animator controller \"" + name + "\" (no file " + file.string() + " and no built-in)";
    return nullptr;
}

// Entries are never removed or replaced, so a returned pointer stays good while the cache lives,
// and runtimes can hold it without owning it. Edits to a file that has already loaded are not
// picked up.
const ControllerDef* findController(const std::string& name, std::string& error) {
    static std::map<std::string, std::unique_ptr<ControllerDef>> cache;
    error.clear();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();
    std::unique_ptr<ControllerDef> def = readController(name, error);
    // Failures are not cached, so the next call with this name tries the file again.
    if (!def) return nullptr;
    return (cache[name] = std::move(def)).get();
}

}  // namespace o17::anim
