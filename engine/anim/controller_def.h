// SPDX-License-Identifier: MIT
// Engine-internal: an animation controller definition — parameters, states with their clips and
// the transitions between them — read from YAML (a file `scenes/animators/<name>.yaml` or one of
// the built-in texts). The format is described in docs/animation-and-audio.md.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace o17::anim {

enum class ParamType { Bool, Int, Float, Trigger };

const char* paramTypeName(ParamType t);

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0;
};

enum class CompareOp { IsTrue, IsFalse, Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };

struct Condition {
    int param = 0;  ///< index into the parameters
    CompareOp op = CompareOp::IsTrue;
    float value = 0;
};

struct StateDef {
    std::string name;
    std::string clip;    ///< "" : a state that shows nothing of its own
    float speed = 1.0f;  ///< multiplies the controller's speed while in this state
    bool final = false;  ///< no transition leaves it, not even one from "Any"
};

struct TransitionDef {
    int from = -1;  ///< state index; -1 = from any state
    int to = 0;
    std::vector<Condition> when;  ///< all must hold
    float duration = 0.1f;        ///< cross-fade seconds
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< normalized time the state must have reached
    bool canTransitionToSelf = false;
};

struct ControllerDef {
    std::string name;
    std::vector<ParamDef> params;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
    int defaultState = 0;

    int paramIndex(const std::string& n) const;
    int stateIndex(const std::string& n) const;
};

/// Parses a definition; on bad data returns null and sets `error` to "source:line: field: what".
std::unique_ptr<ControllerDef> parseController(const std::string& name, const std::string& yamlText,
                                               const std::string& source, std::string& error);

/// Reads the definition named `name`: `<scenes>/animators/<name>.yaml` when that file exists (read
/// as scene files are: inside the scenes folder, a regular file, a bounded size), else a built-in.
/// Null with `error` set when there is none or it is broken.
std::unique_ptr<ControllerDef> readController(const std::string& name, std::string& error);
/// The definition `readController` gives for `name`, read once and kept.
const ControllerDef* findController(const std::string& name, std::string& error);

/// YAML text of a built-in controller ("soldier", "zombie", "camera"), or null.
const char* builtinControllerText(const std::string& name);

}  // namespace o17::anim
