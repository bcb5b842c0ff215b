// SPDX-License-Identifier: MIT
// Implements Animator (platform/animation.h): a model driven by an animation controller and its parameters.
#include "platform/animation.h"

#include "engine/anim/controller_runtime.h"
#include "engine/anim/part_binder.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>

namespace o17 {

// Turns parameter and state calls into a pose on the model's parts. Calls on parameters and states
// go through runtime(), which builds the controller's runtime on first need, so whichever call
// comes first creates it. Each late update advances that runtime by scaled frame time and then
// hands its clip player to the part binder. Problems with the controller, a parameter or a state
// end in report().
Animator::Animator() : parts_(std::make_unique<anim::PartBinder>()) {}
Animator::~Animator() = default;

void Animator::bind(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .op("setBool", &Animator::setBool)
        .op("setInt", &Animator::setInt)
        .op("setFloat", &Animator::setFloat)
        .op("setTrigger", &Animator::setTrigger)
        .op("resetTrigger", &Animator::resetTrigger)
        .op("Play", &Animator::Play);
}

void Animator::report(const std::string& what) const {
    // Once per problem: parameters are set every frame by the behaviours that drive them.
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    // The text alone is the key, so the same problem met under a second controller is not logged
    // again.
    reported_.push_back(what);
    Debug::error("Animator on " + name() + " (controller \"" + controller + "\"): " + what);
}

// Builds a new runtime whenever the controller name differs from the one last loaded; the old one
// goes with its state and parameter values. Fetch the reference anew for each use, since such a
// rebuild leaves earlier ones dangling.
anim::ControllerRuntime& Animator::runtime() const {
    if (!runtime_ || loaded_ != controller) {
        // Recorded before the lookup, so a name that fails is not looked up again on every call.
        loaded_ = controller;
        const anim::ControllerDef* def = nullptr;
        if (!controller.empty()) {
            std::string error;
            def = anim::findController(controller, error);
            if (!def) report(error);
        }
        // Built even when def is null, so callers need no null check on the runtime itself.
        runtime_ = std::make_unique<anim::ControllerRuntime>(def);
    }
    return *runtime_;
}

namespace {

/// Sets one parameter, reporting a missing or mistyped one through `report`.
template <class Report>
void setParam(anim::ControllerRuntime& rt, const std::string& name, anim::ParamType type, float value,
              const Report& report) {
    std::string error;
    // Without a definition the value is dropped silently: an empty name is allowed, and a failed
    // lookup was already reported by runtime().
    if (rt.def() && !rt.set(name, type, value, error)) report(error);
}

template <class Report>
float getParam(const anim::ControllerRuntime& rt, const std::string& name, anim::ParamType type, const Report& report) {
    std::string error;
    // Returned as it is when there is no definition, so getBool gives false and getInt gives 0.
    float value = 0;
    if (rt.def() && !rt.get(name, type, value, error)) report(error);
    return value;
}

}  // namespace

void Animator::setBool(const std::string& n, bool v) {
    setParam(runtime(), n, anim::ParamType::Bool, v ? 1.0f : 0.0f, [this](auto& e) { report(e); });
}
bool Animator::getBool(const std::string& n) const {
    return getParam(runtime(), n, anim::ParamType::Bool, [this](auto& e) { report(e); }) != 0;
}
void Animator::setInt(const std::string& n, int v) {
    // Values share one float channel, which holds integers exactly up to 16777216 in size.
    setParam(runtime(), n, anim::ParamType::Int, static_cast<float>(v), [this](auto& e) { report(e); });
}
int Animator::getInt(const std::string& n) const {
    return static_cast<int>(getParam(runtime(), n, anim::ParamType::Int, [this](auto& e) { report(e); }));
}
void Animator::setFloat(const std::string& n, float v) {
    setParam(runtime(), n, anim::ParamType::Float, v, [this](auto& e) { report(e); });
}
float Animator::getFloat(const std::string& n) const {
    return getParam(runtime(), n, anim::ParamType::Float, [this](auto& e) { report(e); });
}
void Animator::setTrigger(const std::string& n) {
    setParam(runtime(), n, anim::ParamType::Trigger, 1.0f, [this](auto& e) { report(e); });
}
void Animator::resetTrigger(const std::string& n) {
    setParam(runtime(), n, anim::ParamType::Trigger, 0.0f, [this](auto& e) { report(e); });
}

float Animator::normalizedTime(int layer) const { return layer == 0 ? runtime().normalizedTime() : 0.0f; }
std::string Animator::currentState(int layer) const { return layer == 0 ? runtime().currentState() : ""; }
bool Animator::isInState(const std::string& state) const { return runtime().currentState() == state; }
std::string Animator::strongestClip() const { return runtime().player().strongest(); }

void Animator::Play(const std::string& state) {
    if (!runtime().play(state)) report("no state \"" + state + "\"");
}

// Building here brings a bad controller name to the log at start, not at the first parameter call.
void Animator::onStart() { runtime(); }

void Animator::onLateUpdate() {
    anim::ControllerRuntime& rt = runtime();
    // A negative speed counts as 0: time stands still and never runs backwards.
    rt.update(Time::deltaTime() * std::max(0.0f, speed));
    parts_->show(*gameObject(), rt.player());
}

}  // namespace o17
