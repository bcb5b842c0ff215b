// SPDX-License-Identifier: MIT
// Implements a running animation controller: parameter values, the current state, its cross-fades.
#include "engine/anim/controller_runtime.h"

#include "engine/anim/clip_library.h"

namespace o17::anim {

// Runs one controller over a shared, unowned definition: the parameter values, current state and
// time in it belong to the runtime. Callers change values through set, and update then fires at
// most one transition and advances the state time and the clip player together. Every state change
// goes through enter, which keeps current_, stateTime_ and the player in step. With a null
// definition or no states, current_ stays -1 and update does nothing.
ControllerRuntime::ControllerRuntime(const ControllerDef* def) : def_(def) {
    if (!def_) return;
    for (const ParamDef& p : def_->params) values_.push_back(p.defaultValue);
    if (!def_->states.empty()) enter(def_->defaultState, 0, true);
}

namespace {

// A trigger may be read and written as a bool, but a bool asked for as a trigger is refused.
bool compatible(ParamType declared, ParamType asked) {
    return declared == asked || (declared == ParamType::Trigger && asked == ParamType::Bool);
}

}  // namespace

bool ControllerRuntime::set(const std::string& name, ParamType type, float value, std::string& error) {
    float ignored = 0;
    // get does the name and type checks and fills `error`, so the index used below is known to be
    // valid.
    if (!get(name, type, ignored, error)) return false;
    values_[def_->paramIndex(name)] = value;
    return true;
}

bool ControllerRuntime::get(const std::string& name, ParamType type, float& value, std::string& error) const {
    int idx = def_ ? def_->paramIndex(name) : -1;
    if (idx < 0) {
        error = "no parameter \"" + name + "\"";
        return false;
    }
    ParamType declared = def_->params[idx].type;
    if (!compatible(declared, type)) {
        error = "parameter \"" + name + "\" is " + paramTypeName(declared) + ", not " + paramTypeName(type);
        return false;
    }
    value = values_[idx];
    return true;
}

bool ControllerRuntime::holds(const Condition& c) const {
    float v = values_[c.param];
    switch (c.op) {
        case CompareOp::IsTrue:
            return v != 0;
        case CompareOp::IsFalse:
            return v == 0;
        case CompareOp::Equal:
            return v == c.value;
        case CompareOp::NotEqual:
            return v != c.value;
        case CompareOp::Greater:
            return v > c.value;
        case CompareOp::Less:
            return v < c.value;
        case CompareOp::GreaterEqual:
            return v >= c.value;
        case CompareOp::LessEqual:
            return v <= c.value;
    }
    return false;
}

// The self-transition flag matters only for transitions from any state; one that names its own
// state as both ends needs no flag. The exit time is compared with the time reached by the
// previous update.
bool ControllerRuntime::canFire(const TransitionDef& t) const {
    if (t.from == -1) {
        if (def_->states[current_].final) return false;
        if (t.to == current_ && !t.canTransitionToSelf) return false;
    } else if (t.from != current_) {
        return false;
    }
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const Condition& c : t.when)
        if (!holds(c)) return false;
    return true;
}

void ControllerRuntime::update(float dt) {
    if (!def_ || current_ < 0) return;
    for (const TransitionDef& t : def_->transitions) {
        if (!canFire(t)) continue;
        // The triggers a transition used are spent by it.
        for (const Condition& c : t.when)
            if (def_->params[c.param].type == ParamType::Trigger) values_[c.param] = 0;
        enter(t.to, t.duration, true);
        break;
    }
    // Read after a possible enter, so the new state's speed applies at once: at speed 2, a dt of
    // 0.1 advances both clocks by 0.2.
    float scaled = dt * def_->states[current_].speed;
    stateTime_ += scaled;
    player_.advance(scaled);
}

bool ControllerRuntime::play(const std::string& state) {
    int idx = def_ ? def_->stateIndex(state) : -1;
    if (idx < 0) return false;
    enter(idx, 0, true);
    return true;
}

void ControllerRuntime::enter(int state, float fade, bool restart) {
    current_ = state;
    stateTime_ = 0;
    const std::string& clip = def_->states[state].clip;
    // A state without a clip stops the player at once, with no fade-out.
    if (clip.empty()) {
        player_.stop();
        return;
    }
    player_.crossFade(clip, fade, restart);
}

std::string ControllerRuntime::currentState() const { return def_ && current_ >= 0 ? def_->states[current_].name : ""; }

float ControllerRuntime::normalizedTime() const {
    if (!def_ || current_ < 0) return 0;
    const Clip* clip = findClip(def_->states[current_].clip);
    // With no clip, or one of zero length, a length of 1 avoids dividing by zero and makes the
    // result plain seconds. Otherwise 3 seconds in a 1.5 second clip give 2.
    float length = clip && clip->length > 0 ? clip->length : 1.0f;
    return stateTime_ / length;
}

}  // namespace o17::anim
