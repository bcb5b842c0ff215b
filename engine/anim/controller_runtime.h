// SPDX-License-Identifier: MIT
// Engine-internal: a running animation controller — parameter values, the current state and its
// time — that turns its definition's transitions into cross-fades of a clip player.
#pragma once

#include "engine/anim/clip_player.h"
#include "engine/anim/controller_def.h"

#include <string>
#include <vector>

namespace o17::anim {

class ControllerRuntime {
public:
    /// `def` may be null: a controller that has no states and ignores its parameters.
    explicit ControllerRuntime(const ControllerDef* def);

    const ControllerDef* def() const { return def_; }

    /// Sets a parameter; false with `error` when it does not exist or has another type.
    bool set(const std::string& name, ParamType type, float value, std::string& error);
    /// A parameter's value (bools and triggers read 0 or 1); false with `error` as for `set`.
    bool get(const std::string& name, ParamType type, float& value, std::string& error) const;

    /// One frame: takes the first transition whose conditions hold, then advances the state's
    /// time and the clips by `dt` × the state's speed.
    void update(float dt);
    /// Enters `state` at once from its start; false when there is no such state.
    bool play(const std::string& state);

    std::string currentState() const;
    /// Seconds in the current state / its clip's length (unbounded: 2 after two passes).
    float normalizedTime() const;
    const ClipPlayer& player() const { return player_; }

private:
    bool holds(const Condition& c) const;
    bool canFire(const TransitionDef& t) const;
    void enter(int state, float fade, bool restart);

    const ControllerDef* def_;
    std::vector<float> values_;
    int current_ = -1;
    float stateTime_ = 0;
    ClipPlayer player_;
};

}  // namespace o17::anim
