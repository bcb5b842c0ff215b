// SPDX-License-Identifier: MIT
// The scenario runner: the script's reader, its commands and the run of the game under it.
#include "app/harness/scenario.h"

#include "app/lib/startup.h"
#include "engine/core/scene_paths.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/animation.h"
#include "platform/ui.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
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

// Reads scenario files line by line and drives the game with them at a fixed step of 1/60 second a
// frame. Each file starts from a reset game and, unless a store is given, with a temporary store
// of its own. A line is split into tokens, then `execute` carries out the command or hands an
// `expect` line to `doExpect`, which counts a pass or a failure. A failed expectation lets the
// file go on; a `ScriptError` stops that file but not the ones after it. The exit code is 2 after
// a usage error, else 1 after a failure, else 0.
constexpr float kFrame = 1.0f / 60.0f;
// The longest `seconds` or `game-seconds` a scenario may ask for: a frame count that fits an int.
constexpr double kMaxSeconds = INT_MAX / 60;

// What other code adds to the runner, by the word that calls it. Commands and expects are kept
// apart, so one word may serve in both. The built-in words are tested first and cannot be replaced
// from here.
struct Registered {
    std::map<std::string, ScenarioCommand> commands, expects;
    std::vector<std::function<void()>> resets;
};
// Built on first use, so a registration made while static objects are still being set up finds it
// ready in whatever order that happens.
Registered& registered() {
    static Registered r;
    return r;
}

/// A usage error: stops the file, exit code 2.
struct ScriptError {
    std::string message;
};

/// A list index past the end: a failed expectation in `expect`, a usage error in `set`.
struct IndexPastEnd {
    std::string message;  ///< "index 4 of 3"
};

/// The place of a scene object, read and written as if it were a field.
enum class PlaceField { None, Position, Rotation, LocalPosition, Scale };

PlaceField placeFieldNamed(const std::string& name) {
    if (name == "position") return PlaceField::Position;
    if (name == "rotation") return PlaceField::Rotation;
    if (name == "localPosition") return PlaceField::LocalPosition;
    if (name == "scale") return PlaceField::Scale;
    return PlaceField::None;
}

Vec3 readPlace(const Transform& t, PlaceField f) {
    switch (f) {
        case PlaceField::Position: return t.position();
        case PlaceField::Rotation: return t.eulerAngles();
        case PlaceField::LocalPosition: return t.localPosition;
        case PlaceField::Scale: return t.localScale;
        case PlaceField::None: break;
    }
    return Vec3(0);
}

/// Moves the object; its physics bodies follow at once, as a teleport does in the game.
void writePlace(Transform& t, PlaceField f, const Vec3& v) {
    switch (f) {
        case PlaceField::Position: t.setPosition(v); break;
        case PlaceField::Rotation: t.setEulerAngles(v); break;
        case PlaceField::LocalPosition: t.setLocalPosition(v); break;
        case PlaceField::Scale: t.setLocalScale(v); break;
        case PlaceField::None: return;
    }
    Physics::syncTransforms();
}

/// "[2]" indexes and a ".length" suffix after a field's name: "waypoints[1]", "waypoints.length".
struct FieldSuffix {
    std::string name;
    std::vector<int> indexes;
    bool length = false;
};

// Cuts `.length` off the end, then takes the name up to the first bracket, then the indexes from
// left to right. `waypoints[1].length` gives the name `waypoints`, the index 1 and `length` true,
// which `readField` applies in that order: item 1 first, then its length.
FieldSuffix parseFieldSuffix(const std::string& text) {
    FieldSuffix out;
    std::string rest = text;
    const std::string lengthSuffix = ".length";
    if (rest.size() > lengthSuffix.size() && rest.compare(rest.size() - lengthSuffix.size(), lengthSuffix.size(), lengthSuffix) == 0) {
        out.length = true;
        rest.resize(rest.size() - lengthSuffix.size());
    }
    size_t bracket = rest.find('[');
    out.name = rest.substr(0, bracket);
    while (bracket != std::string::npos) {
        size_t close = rest.find(']', bracket);
        std::string digits = close == std::string::npos ? "" : rest.substr(bracket + 1, close - bracket - 1);
        // Nine digits at most keep the number within an int, since 999999999 is below 2147483647,
        // so `stoi` cannot throw.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            throw ScriptError{"bad index in " + text};
        out.indexes.push_back(std::stoi(digits));
        // Another index may follow directly, as in `grid[2][0]`; text after the last bracket, as
        // in `grid[2]x`, is an error.
        bracket = close + 1 < rest.size() ? rest.find('[', close) : std::string::npos;
        if (bracket == std::string::npos && close + 1 != rest.size()) throw ScriptError{"bad field " + text};
    }
    if (out.name.empty() || out.name.find('.') != std::string::npos) throw ScriptError{"bad field " + text};
    return out;
}

/// Splits a list literal's inside at its top-level commas: "1, (2,3,4), \"a, b\"".
std::vector<std::string> splitListItems(const std::string& inside) {
    // The example above gives three items: the commas in parentheses are at depth 1 and the one in
    // quotes is copied without being looked at. Spaces and quotes stay in the items, as
    // `parseList` tokenizes each of them again.
    std::vector<std::string> items;
    std::string item;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < inside.size(); ++i) {
        char c = inside[i];
        if (quoted) {
            item += c;
            // An escaped character is copied along with its backslash, so `\"` does not end the
            // quoted part here and is decoded later.
            if (c == '\\' && i + 1 < inside.size()) item += inside[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            items.push_back(item);
            item.clear();
            continue;
        }
        item += c;
    }
    // The last item has no comma after it. Empty input therefore gives one empty item, which is
    // why `parseList` deals with `[]` before it calls this.
    items.push_back(item);
    return items;
}

// ---------------------------------------------------------------- values and targets

bool parseNumber(const std::string& s, Value& out) {
    // `strtol` stops at the end of an empty text and would pass it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // A dot or an exponent makes a float, anything else must be a whole number: `3` is an int,
    // `3.0` and `3e0` are floats. The kind matters later, as `countArg` and `store int` take only
    // ints.
    bool isFloat = s.find_first_of(".eE") != std::string::npos;
    if (!isFloat) {
        long v = std::strtol(s.c_str(), &end, 10);
        // The whole text must be used up, so `12px` is refused. A whole number beyond int is
        // refused as well and does not turn into a float.
        if (*end == 0 && v >= INT_MIN && v <= INT_MAX) {
            out = Value(static_cast<int>(v));
            return true;
        }
        return false;
    }
    float f = std::strtof(s.c_str(), &end);
    if (*end != 0) return false;
    out = Value(f);
    return true;
}

// Runs one file. `passed_` and `failed_` refer to the totals of `runScenarios`, so the counts go
// on from file to file, while the frame budget, the drag positions and the line number start anew
// with each runner.
class Runner : public ScenarioContext {
public:
    Runner(std::string file, const ScenarioOptions& options, int& passed, int& failed)
        : file_(std::move(file)), verbose_(options.verbose), maxFrames_(options.maxFrames), passed_(passed), failed_(failed) {}

    // A failure is printed and counted but does not throw, so the rest of the file still runs.
    // Passes are printed only when verbose.
    void expect(bool ok, const std::string& got) override {
        if (ok) {
            ++passed_;
            if (verbose_) std::printf("ok %s:%d\n", file_.c_str(), line_);
        } else {
            ++failed_;
            std::printf("FAIL %s:%d: %s \xE2\x80\x94 got %s\n", printableText(file_).c_str(), line_,
                        printableText(command_).c_str(), printableText(got).c_str());
        }
    }
    // Throws and so does not return to the handler that called it; `run` prints the message with
    // the line and ends the file.
    void error(const std::string& message) override { throw ScriptError{message}; }

    /// Runs the file; false on a usage error (already printed).
    bool run() {
        std::ifstream in(file_);
        if (!in) return report("cannot open the scenario file");
        std::vector<std::string> lines;
        for (std::string text; std::getline(in, text);) lines.push_back(text);
        countAskedLogLines(lines);
        for (const std::string& text : lines) {
            // Counted before anything is skipped, so blank and comment lines count too and the
            // number matches the one in the file.
            ++line_;
            std::vector<Token> tokens;
            size_t commandEnd = 0;
            std::string err;
            if (!tokenizeScenarioLine(text, tokens, commandEnd, err)) return report(err);
            if (tokens.empty()) continue;
            command_ = trim(text.substr(0, commandEnd));
            // Only `ScriptError` is caught. An `IndexPastEnd` must be turned into a usage error or
            // a failed expectation before it gets here, as `writeField`, `resolveObjectish` and
            // `doExpect` do.
            try {
                execute(tokens);
            } catch (const ScriptError& e) {
                return report(e.message);
            }
        }
        return true;
    }

private:
    /// The log keeps only its newest lines: the lines the file asks about are counted from the start.
    static void countAskedLogLines(const std::vector<std::string>& lines) {
        for (const std::string& text : lines) {
            std::vector<Token> t;
            size_t end = 0;
            std::string err;
            bool asksLog = tokenizeScenarioLine(text, t, end, err) && t.size() >= 3 && t[0].text == "expect" &&
                           (t[1].text == "log" || t[1].text == "no-log" || t[1].text == "log-count");
            if (asksLog) Debug::countLines(t[2].text);
        }
    }

    /// Prints a usage error at the current line; false.
    bool report(const std::string& message) const {
        std::printf("%s:%d: %s\n", printableText(file_).c_str(), line_, printableText(message).c_str());
        return false;
    }

    static std::string trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t\r");
        size_t b = s.find_last_not_of(" \t\r");
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }

    static void need(const std::vector<Token>& t, size_t n, const char* usage) {
        if (t.size() != n) throw ScriptError{std::string("usage: ") + usage};
    }

    /// A count argument (frames, seed): a whole number, else a usage error.
    static long countArg(const Token& t) {
        Value v;
        // `10.0` is refused although its value is whole, because a dot makes it a float. A quoted
        // number and a negative one are refused too, zero is allowed.
        if (t.quoted || !parseNumber(t.text, v) || v.kind() != Value::Kind::Int || v.asInt() < 0)
            throw ScriptError{"expected a whole number, got " + t.text};
        return v.asInt();
    }

    /// A number argument (seconds, pixels), else a usage error.
    static double numberArg(const Token& t) {
        Value v;
        if (t.quoted || !parseNumber(t.text, v) || !std::isfinite(v.asFloat()))
            throw ScriptError{"expected a number, got " + t.text};
        return v.asFloat();
    }

    /// A duration argument: from 0 to kMaxSeconds, else a usage error.
    static double secondsArg(const Token& t) {
        double s = numberArg(t);
        // The integer division INT_MAX / 60 gives 35791394, and 60 frames for each of those
        // seconds make 2147483640, just within an int.
        if (s < 0 || s > kMaxSeconds)
            throw ScriptError{"expected seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) + ", got " + t.text};
        return s;
    }

    // ---- frames ----
    /// Counts `n` more frames against the file's budget: a script must not run for weeks.
    void spendFrames(long n) {
        // Written as a subtraction, so that a huge `n` cannot overflow the sum. With 900 of 1000
        // frames run, 100 more are accepted and 101 end the file.
        if (n > maxFrames_ - framesRun_)
            throw ScriptError{"a file may run at most " + std::to_string(maxFrames_) + " frames (--max-frames); " +
                              std::to_string(framesRun_) + " have run and " + std::to_string(n) + " more were asked for"};
        framesRun_ += n;
    }

    void frames(long n) {
        // The whole number is charged first, so a request over the budget runs no frame at all.
        spendFrames(n);
        for (long i = 0; i < n; ++i) World::get().frame(kFrame);
    }

    void gameSeconds(double s) {
        // How many frames this takes depends on the game clock, which may run slower than the
        // frames or stand still, so each frame is charged to the budget as it comes.
        double start = World::get().time.time;
        // The margin of 1e-6 takes up rounding: a clock that ends a hair short of the goal does
        // not cost one more frame.
        for (long i = 0; World::get().time.time - start < s - 1e-6; ++i) {
            // Without this limit a stopped clock would loop until the budget ran out, and the
            // message would not show the time scale as a likely cause.
            if (i >= 100000)
                throw ScriptError{"game time stuck at " + fmt(World::get().time.time - start) +
                                  " s after 100000 frames (time scale " + fmt(Time::timeScale()) + ")"};
            spendFrames(1);
            World::get().frame(kFrame);
        }
    }

    static std::string fmt(double d) {
        char b[48];
        std::snprintf(b, sizeof b, "%g", d);
        return b;
    }

    // ---- values ----
    Value parseValue(const Token& t) {
        // Quotes decide first, so `"true"` and `"12"` stay text. A bare word other than `true`,
        // `false` and `none` is an error, not a string.
        if (t.quoted) return Value(t.text);
        const std::string& s = t.text;
        if (s == "true") return Value(true);
        if (s == "false") return Value(false);
        if (s == "none") return Value();
        Value v;
        if (parseNumber(s, v)) return v;
        if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
            std::vector<float> nums;
            std::stringstream ss(s.substr(1, s.size() - 2));
            std::string part;
            while (std::getline(ss, part, ',')) {
                Value n;
                if (!parseNumber(trim(part), n)) throw ScriptError{"bad vector " + s};
                nums.push_back(n.asFloat());
            }
            // Two numbers make a vector with z 0: `(3,4)` becomes (3, 4, 0). One number or more
            // than three are an error.
            if (nums.size() == 2) nums.push_back(0);
            if (nums.size() != 3) throw ScriptError{"bad vector " + s};
            return Value(Vec3(nums[0], nums[1], nums[2]));
        }
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']') return parseList(s);
        // The object must exist, as `resolveObjectish` throws otherwise; `none` is the way to
        // write an empty reference.
        if (!s.empty() && (s[0] == '/' || s[0] == '@')) return Value::ref(resolveObjectish(s));
        throw ScriptError{"bad value " + s};
    }

    /// "[V, V, ...]", items of any kind a value may be ("[]" is the empty list).
    Value parseList(const std::string& s) {
        std::vector<Value> items;
        std::string inside = trim(s.substr(1, s.size() - 2));
        if (inside.empty()) return Value::list(std::move(items));
        for (const std::string& raw : splitListItems(inside)) {
            std::vector<Token> tokens;
            size_t end = 0;
            std::string err;
            // Each item goes through the tokenizer again, which handles its quotes and escapes as
            // on a script line. It must give exactly one token, so `[1,,2]` and `[1 2]` are
            // errors; a nested list comes back here through `parseValue`.
            if (!tokenizeScenarioLine(raw, tokens, end, err) || tokens.size() != 1)
                throw ScriptError{"bad list item \"" + trim(raw) + "\" in " + s};
            items.push_back(parseValue(tokens[0]));
        }
        return Value::list(std::move(items));
    }

    /// The behaviours of a type in scene order (objects depth first, components in order).
    static std::vector<Component*> ofType(const TypeInfo& type) {
        std::vector<Component*> out;
        // Subtypes count, and so do inactive objects and disabled components. An object that is
        // not alive ends the walk for everything below it. The order found here is what N in
        // `@Type[N]` counts by, from 0.
        std::function<void(GameObject*)> walk = [&](GameObject* g) {
            if (!g->alive()) return;
            for (auto& c : g->components())
                if (c->alive() && c->type().isA(type)) out.push_back(c.get());
            for (size_t i = 0; i < g->children().size(); ++i) walk(g->children()[i]);
        };
        for (GameObject* r : World::get().roots()) walk(r);
        return out;
    }

    static GameObject* pathObject(const std::string& path) {
        return findByPath(path, World::get().roots(), [](const GameObject& g) { return g.alive(); });
    }

    /// "@Type", "@Type[N]", "/A/B", "/A/B:Type": the object or component meant (null: none there).
    Object* resolveBase(const std::string& s, bool mustExist = true) {
        // `mustExist` false turns only a missing object or component into null. A malformed target
        // or an unknown type is a mistake in the script and throws either way.
        if (s.empty()) throw ScriptError{"empty target"};
        if (s[0] == '@') {
            std::string name = s.substr(1);
            int index = -1;
            if (auto br = name.find('['); br != std::string::npos) {
                index = std::atoi(name.c_str() + br + 1);
                name = name.substr(0, br);
            }
            const TypeInfo* type = Registry::get().find(name);
            if (!type) throw ScriptError{"unknown type " + name};
            std::vector<Component*> all = ofType(*type);
            if (index >= 0) {
                if (index >= static_cast<int>(all.size())) {
                    if (mustExist) throw ScriptError{"no " + s + " (there are " + std::to_string(all.size()) + ")"};
                    return nullptr;
                }
                return all[static_cast<size_t>(index)];
            }
            // Without an index the first one on an active object wins, and the first of all only
            // when none is active. So `@Door` and `@Door[0]` can mean different objects, as the
            // index counts inactive ones too.
            for (Component* c : all)
                if (c->gameObject()->activeInHierarchy()) return c;
            if (all.empty()) {
                if (mustExist) throw ScriptError{"no object of type " + name};
                return nullptr;
            }
            return all.front();
        }
        if (s[0] != '/') throw ScriptError{"bad target " + s};
        auto [path, typeName] = splitComponentPath(s);
        GameObject* go = pathObject(path);
        if (!go) {
            if (mustExist) throw ScriptError{"no object " + path};
            return nullptr;
        }
        if (typeName.empty()) return go;
        const TypeInfo* type = Registry::get().find(typeName);
        if (!type) throw ScriptError{"unknown type " + typeName};
        Component* c = go->getComponent(*type);
        if (!c && mustExist) throw ScriptError{"no " + typeName + " on " + path};
        return c;
    }

    /// A field of a component, or a place of an object (`place` set, `field` null).
    struct FieldRef {
        Object* owner = nullptr;
        const FieldInfo* field = nullptr;
        std::vector<int> indexes;
        bool length = false;
        GameObject* object = nullptr;
        PlaceField place = PlaceField::None;
    };

    /// Splits "TARGET.field[N]" at the field's dot (the last dot after the last slash).
    FieldRef resolveField(const std::string& s) {
        size_t slash = s.rfind('/');
        // Takes the first dot after the last slash, so dots in the names of parent objects stay in
        // the path: `/A.b/C:Door.items[2].length` splits into `/A.b/C:Door` and `items[2].length`.
        size_t dot = s.find('.', slash == std::string::npos ? 0 : slash);
        if (dot == std::string::npos) throw ScriptError{"expected TARGET.field, got " + s};
        Object* base = resolveBase(s.substr(0, dot));
        FieldSuffix suffix = parseFieldSuffix(s.substr(dot + 1));
        const std::string& fieldName = suffix.name;
        std::vector<int>& indexes = suffix.indexes;
        Component* comp = dynamic_cast<Component*>(base);
        // A component's own field of that name wins; otherwise the place of the object it is on.
        PlaceField place = placeFieldNamed(fieldName);
        if (place != PlaceField::None && !(comp && comp->type().field(fieldName))) {
            if (!indexes.empty() || suffix.length) throw ScriptError{fieldName + " is not a list"};
            FieldRef r;
            r.object = comp ? comp->gameObject() : static_cast<GameObject*>(base);
            r.place = place;
            return r;
        }
        if (!comp) {
            // A field on an object path: the first component that has it.
            auto* go = static_cast<GameObject*>(base);
            for (auto& c : go->components())
                if (c->type().field(fieldName)) {
                    comp = c.get();
                    break;
                }
            if (!comp) throw ScriptError{"no field " + fieldName + " on " + s.substr(0, dot)};
        }
        const FieldInfo* f = comp->type().field(fieldName);
        if (!f) throw ScriptError{"unknown field " + fieldName + " of " + comp->typeName()};
        FieldRef r;
        r.owner = comp;
        r.field = f;
        r.indexes = std::move(indexes);
        r.length = suffix.length;
        return r;
    }

    /// The value meant; an index past a list's end throws IndexPastEnd.
    Value readField(const FieldRef& r) {
        if (r.place != PlaceField::None) return Value(readPlace(r.object->transform(), r.place));
        Value v = r.field->get(*r.owner);
        for (int i : r.indexes) {
            // The item is copied into a new Value before it is assigned, because `listItem` refers
            // into the list that `v` itself holds. Each index goes one level down: `grid[1][2]`
            // takes item 1 of the field, then item 2 of that.
            v = Value(listItem(v, i, r.field->name));
        }
        if (r.length) {
            if (v.kind() != Value::Kind::List) throw ScriptError{r.field->name + " is not a list"};
            return Value(static_cast<int>(v.asList().size()));
        }
        return v;
    }

    static const Value& listItem(const Value& list, int i, const std::string& field) {
        if (list.kind() != Value::Kind::List) throw ScriptError{field + " is not a list"};
        const size_t size = list.asList().size();
        // The parser lets only digits through, so `i` is not negative and the cast keeps its
        // value. The reference returned is good only as long as `list` is.
        if (static_cast<size_t>(i) >= size)
            throw IndexPastEnd{"index " + std::to_string(i) + " of " + std::to_string(size)};
        return list.asList()[static_cast<size_t>(i)];
    }

    /// Writes `value` at the place `r` means: a place, a whole field, or one item of a list.
    void writeField(const FieldRef& r, const Value& value, const std::string& what) {
        if (r.length) throw ScriptError{"a list's length cannot be set"};
        if (r.place != PlaceField::None) {
            if (value.kind() != Value::Kind::Vec3) throw ScriptError{what + ": expected a vector (x,y,z)"};
            return writePlace(r.object->transform(), r.place, value.asVec3());
        }
        // A field is set only as a whole. For one item the list is read, changed in a copy and
        // written back, so the setter sees a complete list and can refuse it.
        Value whole = value;
        try {
            if (!r.indexes.empty()) whole = withItem(r.field->get(*r.owner), r.indexes, 0, value, what);
        } catch (const IndexPastEnd& e) {
            throw ScriptError{what + ": " + e.message};  // in a set, a missing item is the script's mistake
        }
        std::string err;
        if (!r.field->set(*r.owner, whole, err)) throw ScriptError{what + ": " + err};
    }

    /// `list` with the item at `indexes[depth...]` replaced by `value` (nested lists too).
    static Value withItem(const Value& list, const std::vector<int>& indexes, size_t depth, const Value& value,
                          const std::string& what) {
        listItem(list, indexes[depth], what);
        std::vector<Value> items = list.asList();
        Value& item = items[static_cast<size_t>(indexes[depth])];
        // The last index puts `value` in, an earlier one rebuilds the list below it. In
        // [[1,2],[3,4]] with the indexes 1 and 0 and the value 9, the inner call returns [9,4] and
        // the outer one [[1,2],[9,4]].
        item = depth + 1 == indexes.size() ? value : withItem(item, indexes, depth + 1, value, what);
        return Value::list(std::move(items));
    }

    /// A PATH argument: an object path, a component, or TARGET.field holding a reference.
    Object* resolveObjectish(const std::string& s, bool mustExist = true) {
        size_t slash = s.rfind('/');
        bool hasField = s.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
        if (!hasField) return resolveBase(s, mustExist);
        Value v;
        try {
            // `mustExist` covers only what the field holds: an index past the end or `none` can
            // give null, but the owner of the field and the field itself have to be there in any
            // case.
            v = readField(resolveField(s));
        } catch (const IndexPastEnd& e) {
            if (mustExist) throw ScriptError{s + ": " + e.message};
            return nullptr;
        }
        if (v.kind() != Value::Kind::Ref && !v.isNone()) throw ScriptError{s + " does not hold a reference"};
        Object* o = v.asRef();
        if (!o && mustExist) throw ScriptError{s + " is none"};
        return o;
    }

    GameObject* resolveGameObject(const std::string& s, bool mustExist = true) {
        Object* o = resolveObjectish(s, mustExist);
        if (!o) return nullptr;
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
        return static_cast<GameObject*>(o);
    }

    // ---- comparisons ----
    bool compareValues(const Value& got, const std::string& op, const Value& want) {
        // The kinds decide the rule: numbers have a tolerance and six operators, the other kinds
        // only `==` and `!=`. Where the two kinds match, an operator the rule does not know ends
        // the file as a usage error.
        bool bad = false;
        bool ok = false;
        if (got.isNumber() && want.isNumber()) {
            ok = compareNumbers(got.asFloat(), op, want.asFloat(), &bad);
        } else if (got.kind() == Value::Kind::Vec3 && want.kind() == Value::Kind::Vec3) {
            bool eq = true;
            for (int i = 0; i < 3; ++i) eq = eq && std::fabs(got.asVec3()[i] - want.asVec3()[i]) <= 1e-4f;
            ok = op == "==" ? eq : op == "!=" ? !eq : (bad = true, false);
        } else if ((got.kind() == Value::Kind::Ref || got.isNone()) &&
                   (want.kind() == Value::Kind::Ref || want.isNone())) {
            // References also match when both give the same GameObject, and two empty ones are
            // equal.
            bool eq = got.asRef() == want.asRef() || (got.asGameObject() && got.asGameObject() == want.asGameObject());
            ok = op == "==" ? eq : op == "!=" ? !eq : (bad = true, false);
        } else if (got.kind() == Value::Kind::List && want.kind() == Value::Kind::List) {
            bool eq = got.asList().size() == want.asList().size();
            for (size_t i = 0; eq && i < got.asList().size(); ++i) eq = compareValues(got.asList()[i], "==", want.asList()[i]);
            ok = op == "==" ? eq : op == "!=" ? !eq : (bad = true, false);
        } else if (got.kind() == want.kind()) {
            ok = compareStrings(got.toString(), op, want.toString(), &bad);
        } else {
            // Values of different kinds are unequal: `!=` holds and any other operator gives
            // false.
            ok = op == "!=";
        }
        if (bad) throw ScriptError{"bad comparison " + op};
        return ok;
    }

    // ---- commands ----
    void execute(const std::vector<Token>& t) {
        const std::string& cmd = t[0].text;
        if (cmd == "expect") return doExpect(t);
        if (cmd == "seed") {
            need(t, 2, "seed N");
            Random::seed(static_cast<uint64_t>(countArg(t[1])));
        } else if (cmd == "store") {
            doStore(t);
        } else if (cmd == "launch") {
            std::string err;
            std::vector<std::string> scenes = buildSceneList(err);
            if (scenes.empty()) throw ScriptError{"scene failed to load: " + err};
            loadScene(scenes.front());
        } else if (cmd == "load") {
            need(t, 2, "load SCENE");
            loadScene(t[1].text);
        } else if (cmd == "frames") {
            need(t, 2, "frames N");
            frames(countArg(t[1]));
        } else if (cmd == "seconds") {
            need(t, 2, "seconds S");
            // Rounded, not cut off: kFrame as a float is slightly more than 1/60, so 0.5 / kFrame
            // is 29.999998 and cutting would run 29 frames where 30 are meant.
            frames(std::lround(secondsArg(t[1]) / kFrame));
        } else if (cmd == "game-seconds") {
            need(t, 2, "game-seconds S");
            gameSeconds(secondsArg(t[1]));
        } else if (cmd == "call") {
            doCall(t);
        } else if (cmd == "message") {
            need(t, 3, "message PATH NAME");
            GameObject* go = resolveGameObject(t[1].text);
            const NameId op(t[2].text);
            if (!findOperation(*go, op)) throw ScriptError{"unknown operation " + t[2].text + " on " + t[1].text};
            sendMessage(go, op);
        } else if (cmd == "set") {
            need(t, 3, "set TARGET.FIELD VALUE");
            writeField(resolveField(t[1].text), parseValue(t[2]), t[1].text);
        } else if (cmd == "activate") {
            need(t, 3, "activate PATH true|false");
            resolveGameObject(t[1].text)->setActive(parseBool(t[2]));
        } else if (cmd == "press") {
            need(t, 2, "press PATH");
            GameObject* go = resolveGameObject(t[1].text);
            auto* b = go->getComponent<Button>();
            if (!b) throw ScriptError{"no button on " + t[1].text};
            b->press();
        } else if (cmd == "drag") {
            doDrag(t);
        } else if (cmd == "input") {
            doInput(t);
        } else if (cmd == "sounds") {
            need(t, 2, "sounds clear");
            if (t[1].text != "clear") throw ScriptError{"usage: sounds clear"};
            audio::clearStartedClips();
        } else if (cmd == "log") {
            need(t, 2, "log clear");
            if (t[1].text != "clear") throw ScriptError{"usage: log clear"};
            Debug::clear();
        } else if (auto it = registered().commands.find(cmd); it != registered().commands.end()) {
            it->second(*this, std::vector<Token>(t.begin() + 1, t.end()));
        } else {
            throw ScriptError{"unknown command " + cmd};
        }
    }

    static bool parseBool(const Token& t) {
        if (t.text == "true") return true;
        if (t.text == "false") return false;
        throw ScriptError{"expected true or false, got " + t.text};
    }

    void loadScene(const std::string& name) {
        std::string err;
        if (!World::get().loadSceneNow(name, err)) throw ScriptError{"scene failed to load: " + err};
    }

    void doStore(const std::vector<Token>& t) {
        if (t.size() < 2) throw ScriptError{"usage: store int|float|string KEY VALUE | delete KEY | delete-all"};
        const std::string& kind = t[1].text;
        if (kind == "delete-all") {
            Store::deleteAll();
        } else if (kind == "delete") {
            need(t, 3, "store delete KEY");
            Store::deleteKey(t[2].text);
        } else if (kind == "int" || kind == "float" || kind == "string") {
            need(t, 4, "store int|float|string KEY VALUE");
            Value v = parseValue(t[3]);
            if (kind == "int") {
                // `store int` wants an int as written, so `3.0` is refused, while `store float`
                // takes `3` as well. A string must be quoted, so `store string KEY 12` is an
                // error.
                if (v.kind() != Value::Kind::Int) throw ScriptError{"expected an integer"};
                Store::setInt(t[2].text, v.asInt());
            } else if (kind == "float") {
                if (!v.isNumber()) throw ScriptError{"expected a number"};
                Store::setFloat(t[2].text, v.asFloat());
            } else {
                if (!t[3].quoted) throw ScriptError{"expected a quoted string"};
                Store::setString(t[2].text, t[3].text);
            }
        } else {
            throw ScriptError{"unknown store command " + kind};
        }
    }

    void doCall(const std::vector<Token>& t) {
        if (t.size() < 3) throw ScriptError{"usage: call TARGET OP [ARG...]"};
        Object* target = resolveObjectish(t[1].text);
        const std::string& opName = t[2].text;
        std::vector<Value> args;
        for (size_t i = 3; i < t.size(); ++i) args.push_back(parseValue(t[i]));
        // The operation may belong to something other than the target, such as a component of the
        // object named, so it is called on `to.receiver`.
        OpTarget to = findOperation(*target, NameId(opName));
        if (!to) throw ScriptError{"unknown operation " + opName + " on " + t[1].text};
        std::string err;
        if (!to.op->call(*to.receiver, args, err)) throw ScriptError{opName + ": " + err};
    }

    void doDrag(const std::vector<Token>& t) {
        need(t, 4, "drag PATH X Y");
        GameObject* go = resolveGameObject(t[1].text);
        PointerEvent e;
        e.position = {static_cast<float>(numberArg(t[2])), static_cast<float>(numberArg(t[3]))};
        // A new entry starts with `has` false, so the first drag of an object has a delta of 0.
        // After a drag to 10 20, one to 15 18 has the delta (5, -2). `last` is a reference into
        // the map and is overwritten only after the delta is taken.
        auto& last = lastDrag_[go];
        e.delta = last.has ? e.position - last.pos : Vec2(0);
        last = {true, e.position};
        for (Behaviour* b : go->getComponents<Behaviour>())
            if (b->isActiveAndEnabled()) b->onDrag(e);
    }

    void doInput(const std::vector<Token>& t) {
        // None of these runs a frame, so the game reacts only in the frames the script asks for
        // afterwards. `hold` lasts until `release`, and an axis keeps its value until it is set
        // again.
        if (t.size() < 3) throw ScriptError{"usage: input hold|release|tap NAME | input axis NAME VALUE"};
        const std::string& what = t[1].text;
        if (what == "hold") Input::press(t[2].text);
        else if (what == "release") Input::release(t[2].text);
        else if (what == "tap") Input::tap(t[2].text);
        else if (what == "axis") {
            need(t, 4, "input axis NAME VALUE");
            Input::setAxis(t[2].text, static_cast<float>(numberArg(t[3])));
        } else {
            throw ScriptError{"unknown input command " + what};
        }
    }

    void expectCompare(const Value& got, const std::string& op, const Value& want) {
        expect(compareValues(got, op, want), got.toString());
    }

    void doExpect(const std::vector<Token>& t) {
        if (t.size() < 2) throw ScriptError{"usage: expect ..."};
        const std::string& what = t[1].text;
        if (what == "store") return expectStore(t);
        if (what == "active" || what == "interactable" || what == "exists") {
            need(t, 5, "expect active|interactable|exists PATH == true|false");
            bool want = parseBool(t[4]);
            // Only `exists` may find nothing; for the others a missing object is a usage error, so
            // `go` is not null in their branches.
            GameObject* go = resolveGameObject(t[2].text, what != "exists");
            bool got = false;
            if (what == "active") got = go->activeInHierarchy();
            else if (what == "exists") got = go && go->alive();
            else {
                auto* b = go->getComponent<Button>();
                if (!b) throw ScriptError{"no button on " + t[2].text};
                got = b->interactable;
            }
            return expectCompare(Value(got), t[3].text, Value(want));
        }
        if (what == "label") {
            need(t, 5, "expect label PATH == \"TEXT\"");
            GameObject* go = resolveGameObject(t[2].text);
            auto* text = go->getComponent<Text>();
            if (!text) throw ScriptError{"no text label on " + t[2].text};
            return expect(compareStrings(text->text, t[3].text, t[4].text), "\"" + text->text + "\"");
        }
        if (what == "scene") {
            need(t, 4, "expect scene == NAME");
            const std::string& cur = SceneManager::current();
            return expect(compareStrings(cur, t[2].text, t[3].text), cur);
        }
        if (what == "timescale") {
            need(t, 4, "expect timescale OP X");
            return expectCompare(Value(Time::timeScale()), t[2].text, parseValue(t[3]));
        }
        if (what == "count") {
            need(t, 5, "expect count TAG OP N");
            int n = static_cast<int>(findAllWithTag(t[2].text).size());
            return expectCompare(Value(n), t[3].text, parseValue(t[4]));
        }
        if (what == "log" || what == "no-log" || what == "log-count") return expectLog(t);
        if (what == "distance") {
            need(t, 6, "expect distance PATH PATH OP D");
            Vec3 a = resolveGameObject(t[2].text)->transform().position();
            Vec3 b = resolveGameObject(t[3].text)->transform().position();
            return expectCompare(Value(distance(a, b)), t[4].text, Value(numberArg(t[5])));
        }
        if (what == "clip") return expectClip(t);
        if (what == "sound" || what == "no-sound" || what == "sound-count") return expectSound(t);
        if (what == "audio-paused") {
            need(t, 4, "expect audio-paused == true|false");
            return expectCompare(Value(Audio::paused()), t[2].text, Value(parseBool(t[3])));
        }
        // Comes after the built-in words and before the field form. The handler gets the tokens
        // after `expect` and its name.
        if (auto it = registered().expects.find(what); it != registered().expects.end())
            return it->second(*this, std::vector<Token>(t.begin() + 2, t.end()));
        // expect TARGET.FIELD OP VALUE
        need(t, 4, "expect TARGET.FIELD OP VALUE");
        FieldRef field = resolveField(what);
        // A missing list item on this side is the script's mistake and ends the file, as
        // `resolveObjectish` throws a usage error. An index past the end of the field under test
        // only fails the expectation, since a list that is too short is a result of the game.
        Value want = parseValue(t[3]);
        try {
            expectCompare(readField(field), t[2].text, want);
        } catch (const IndexPastEnd& e) {
            expect(false, e.message);
        }
    }

    void expectStore(const std::vector<Token>& t) {
        if (t.size() == 4 && t[2].text == "absent") {
            bool absent = !Store::hasKey(t[3].text);
            return expect(absent, "present");
        }
        need(t, 6, "expect store int|float|string KEY OP VALUE");
        const std::string& kind = t[2].text;
        const std::string& key = t[3].text;
        if (kind == "int") return expectCompare(Value(Store::getInt(key)), t[4].text, parseValue(t[5]));
        if (kind == "float") return expectCompare(Value(Store::getFloat(key)), t[4].text, parseValue(t[5]));
        if (kind == "string") {
            std::string got = Store::getString(key);
            return expect(compareStrings(got, t[4].text, t[5].text), "\"" + got + "\"");
        }
        throw ScriptError{"unknown store type " + kind};
    }

    /// `expect clip PATH == "NAME"`: the strongest clip of the animator on that object, else of its
    /// clip player, else of the first animator below it (an NPC's is on its model).
    void expectClip(const std::vector<Token>& t) {
        need(t, 5, "expect clip PATH ==|!= \"NAME\"");
        GameObject* go = resolveGameObject(t[2].text);
        std::string got;
        // Each `else` is tried only when the one before found nothing, so an animator on the
        // object hides any below it, even if its clip name is empty.
        if (auto* animator = go->getComponent<Animator>()) got = animator->strongestClip();
        else if (auto* player = go->getComponent<Animation>()) got = player->strongestClip();
        else if (auto* below = go->getComponentInChildren<Animator>(true)) got = below->strongestClip();
        else throw ScriptError{"no animator on " + t[2].text};
        bool bad = false;
        bool ok = compareStrings(got, t[3].text, t[4].text, &bad);
        if (bad) throw ScriptError{"bad comparison " + t[3].text};
        expect(ok, "\"" + got + "\"");
    }

    /// `expect sound|no-sound|sound-count`: clips started since the last `sounds clear`.
    void expectSound(const std::vector<Token>& t) {
        const std::string& what = t[1].text;
        auto started = [](const std::string& clip) {
            const auto& all = audio::startedClips();
            auto it = all.find(clip);
            return it == all.end() ? 0 : it->second;
        };
        if (what == "sound") {
            need(t, 3, "expect sound \"NAME\"");
            return expect(started(t[2].text) > 0, "not started");
        }
        if (what == "no-sound") {
            need(t, 3, "expect no-sound \"NAME\"");
            int n = started(t[2].text);
            return expect(n == 0, "started " + std::to_string(n) + " time(s)");
        }
        need(t, 5, "expect sound-count \"NAME\" OP N");
        expectCompare(Value(started(t[2].text)), t[3].text, Value(static_cast<int>(countArg(t[4]))));
    }

    void expectLog(const std::vector<Token>& t) {
        const std::string& what = t[1].text;
        // Counts reach back further than the lines the log still holds, because
        // `countAskedLogLines` named these texts before the first command ran.
        auto count = [](const std::string& text) { return static_cast<int>(Debug::lineCount(text)); };
        if (what == "log") {
            need(t, 3, "expect log \"TEXT\"");
            return expect(count(t[2].text) > 0, "no such line");
        }
        if (what == "no-log") {
            need(t, 3, "expect no-log \"TEXT\"");
            int n = count(t[2].text);
            return expect(n == 0, std::to_string(n) + " such line(s)");
        }
        need(t, 5, "expect log-count \"TEXT\" OP N");
        expectCompare(Value(count(t[2].text)), t[3].text, parseValue(t[4]));
    }

    struct DragState {
        bool has = false;
        Vec2 pos{0};
    };
    std::map<GameObject*, DragState> lastDrag_;
    std::string file_;
    bool verbose_;
    long maxFrames_;
    // Counted over the whole file; loading a scene does not reset it.
    long framesRun_ = 0;
    int& passed_;
    int& failed_;
    int line_ = 0;
    std::string command_;
};

/// Puts the game back to a fresh process state for the next file.
void freshState(const ScenarioOptions& options, const std::string& storeFile) {
    World::get().reset();
    Input::reset();
    Debug::clear();
    audio::clearStartedClips();
    Random::seed(options.seed);
    Audio::setPaused(false);
    Time::setTimeScale(1.0f);
    closeStore();
    std::string message;
    openStore(storeFile, &message);
    // A store given with --store that cannot be used is the runner's user's business, verbose or not.
    if (!message.empty()) std::fprintf(stderr, "outpost: %s\n", message.c_str());
    // Run after the rest, so a registered reset finds the new store already opened and the
    // built-in state already reset.
    for (auto& reset : registered().resets) reset();
    // Cleared again, because opening the store and the resets may have logged lines that the
    // file's `log` and `no-log` checks must not see.
    Debug::clear();
}

}  // namespace

// Appends to `out` and does not clear it, so pass it in empty. True with no tokens means a blank
// line or a comment. `commandEnd` is where a comment starts, else the length of the line, and
// `run` cuts the printed command there.
bool tokenizeScenarioLine(const std::string& line, std::vector<Token>& out, size_t& commandEnd, std::string& err) {
    size_t i = 0;
    commandEnd = line.size();
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only at the start of a token: the `#` in `a#b` or inside quotes is plain text.
        if (c == '#') {
            commandEnd = i;
            break;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    // `\n` becomes a line end; any other escaped character stands for itself, so
                    // `\"` and `\\` give a quote and a backslash, and `\t` gives a plain `t`.
                    t.text += (e == 'n') ? '\n' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            if (!closed) {
                err = "unterminated string";
                return false;
            }
        } else {
            // Vectors and lists may hold spaces after commas, lists quoted items: "(1, 2, 3)",
            // "[1, \"a b\"]". Their inside is split again when the value is read.
            int depth = 0;
            // Blanks end a token only outside brackets, so `(1, 2, 3)` is one token with its
            // spaces. A quote mark in the middle of a bare token outside brackets has no special
            // meaning.
            while (i < line.size() && (depth > 0 || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
                char d = line[i];
                if (d == '(' || d == '[') ++depth;
                if (d == ')' || d == ']') --depth;
                t.text += line[i++];
                // A quoted part inside a list is copied as it stands, quotes and backslashes
                // included, since `parseList` decodes it later. Passing over it here also keeps a
                // bracket in the text, as in `["a]", 2]`, from changing the depth.
                if (d == '"' && depth > 0) {
                    while (i < line.size() && line[i] != '"') {
                        if (line[i] == '\\' && i + 1 < line.size()) t.text += line[i++];
                        t.text += line[i++];
                    }
                    if (i < line.size()) t.text += line[i++];
                }
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

// A damaged or hostile scenario line must not drive the terminal it is printed on.
std::string printableText(const std::string& text) { return Debug::printable(text); }

bool ScenarioContext::compareNumbers(double got, const std::string& op, double want, bool* badOp) {
    // The operators share the margin, so that for an ordinary pair just one of `<`, `==` and `>`
    // holds. With 1.00005 against 1, `==`, `<=` and `>=` are true and `<` and `>` are false; 1.001
    // counts as greater.
    const double eps = 1e-4;
    if (op == "==") return std::fabs(got - want) <= eps;
    if (op == "!=") return std::fabs(got - want) > eps;
    if (op == "<") return got < want - eps;
    if (op == "<=") return got <= want + eps;
    if (op == ">") return got > want + eps;
    if (op == ">=") return got >= want - eps;
    if (badOp) *badOp = true;
    return false;
}

// Text is compared exactly, case included, and has no order, so `<` counts as unknown. Without
// `badOp` an unknown operator looks just like a false comparison.
bool ScenarioContext::compareStrings(const std::string& got, const std::string& op, const std::string& want,
                                     bool* badOp) {
    if (op == "==") return got == want;
    if (op == "!=") return got != want;
    if (badOp) *badOp = true;
    return false;
}

// The name is the first word of the command, or the word after `expect` when `expectForm` is set.
// Registering a name again replaces its handler.
void addScenarioCommand(const std::string& name, ScenarioCommand handler, bool expectForm) {
    (expectForm ? registered().expects : registered().commands)[name] = std::move(handler);
}

// Resets run before each file in the order they were added.
void addScenarioReset(std::function<void()> reset) { registered().resets.push_back(std::move(reset)); }

int runScenarios(const ScenarioOptions& options) {
    int passed = 0, failed = 0;
    bool error = false;
    Debug::setConsoleEcho(options.verbose);
    namespace fs = std::filesystem;
    for (const std::string& file : options.files) {
        // A store named in the options is shared by all the files, so what one file stores is
        // there for the next. Without one each file gets a new store in a folder of its own.
        std::string storeFile = options.storePath;
        std::string privateDir;
        if (storeFile.empty()) {
            // A folder only we can enter: a name another user could guess and plant is never opened.
            std::string pattern = (fs::temp_directory_path() / "outpost-scenario-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::printf("%s: cannot make a private folder for the scenario's store in %s: %s\n",
                            printableText(file).c_str(), fs::temp_directory_path().c_str(), std::strerror(errno));
                error = true;
                continue;
            }
            privateDir = pattern;
            storeFile = privateDir + "/settings.db";
        }
        freshState(options, storeFile);
        Runner runner(file, options, passed, failed);
        if (!runner.run()) error = true;
        // The world goes first, so the store is still open while its objects are torn down.
        World::get().reset();
        // Changes that could not be saved make the run an error even if every expectation passed,
        // since a later reader of the store would not find them.
        if (int lost = closeStore()) {
            std::printf("%s: %d change(s) to the settings store %s could not be saved (the disk may be full)\n",
                        printableText(file).c_str(), lost, printableText(storeFile).c_str());
            error = true;
        }
        std::error_code ec;
        // Removed only after the store is closed, and only when the folder was made here; a store
        // given in the options stays. The error code keeps a failed removal from throwing.
        if (!privateDir.empty()) fs::remove_all(privateDir, ec);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    // A usage error outranks failures, because part of a file may not have run and the counts are
    // then incomplete.
    if (error) return 2;
    return failed ? 1 : 0;
}

}  // namespace o17::app
