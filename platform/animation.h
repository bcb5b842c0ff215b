// SPDX-License-Identifier: MIT
// Animation: the clip player (`Animation`) and the animation controller (`Animator`).
// Clips are procedural poses of a model's named parts ("hips", "spine", "head", "arm_l", ...): each
// frame, after the every-frame hooks, the player or controller poses the parts of its own object's
// subtree that its clips name. Parts the clips do not name are left alone.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace o17 {

/// What a clip does when its time runs past its end.
enum class WrapMode {
    Once,          ///< stops at the end; the parts keep the last pose
    Loop,          ///< starts again from the beginning
    ClampForever,  ///< holds the last pose and keeps playing
    Default,       ///< the clip's own setting (looping clips loop, falls hold their last pose)
};

template <>
struct FieldTraits<WrapMode> {
    static std::string typeName() { return "WrapMode"; }
    static Value toValue(WrapMode m);
    /// Accepts the names "Once", "Loop", "ClampForever", "Default" or their numbers 0 to 3.
    static bool fromValue(const Value& v, WrapMode& out, std::string& err);
};

namespace anim {
class ClipPlayer;
class PartBinder;
class ControllerRuntime;
}  // namespace anim

/// The clip player: named clips played, cross-faded and queued on the parts of its object.
class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    std::string clip;                       ///< the default clip: played on start, and by `Play()`
    bool playAutomatically = true;          ///< play `clip` when the behaviour starts
    std::vector<std::string> clips;         ///< the clips this player may play; empty: every clip of the library
    WrapMode wrapMode = WrapMode::Default;  ///< wrap mode of every clip that has none of its own

    /// Plays `clip` from its start (or keeps it playing), stopping every other clip at once.
    bool Play();
    /// Plays the clip `name` without blending; false (and a log line) when the clip is unknown.
    bool Play(const std::string& name);
    /// Fades `name` in and every other clip out over `fadeLength` seconds of game time.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    /// Plays `name` once the clips playing now have completed (a looping clip at the end of its cycle).
    void PlayQueued(const std::string& name);
    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;
    /// Stops every clip and empties the queue; the parts keep their pose.
    void Stop();
    /// The clip started last that still plays, else the strongest one playing, else "".
    std::string current() const;
    /// Blend weight of a clip in [0, 1]; 0 when it is not playing.
    float weight(const std::string& name) const;
    /// The playing clip with the most weight ("" when none plays).
    std::string strongestClip() const;
    /// Seconds the clip has played (unwrapped); 0 when it is not playing.
    float time(const std::string& name) const;
    void setWrapMode(const std::string& clipName, WrapMode mode);

    static void bind(TypeBuilder<Animation>& t);

    void onStart() override;
    void onLateUpdate() override;
    void copyFrom(const Component& original) override;

private:
    void syncSettings();
    void reportUnknown(const std::string& name);
    std::unique_ptr<anim::ClipPlayer> player_;
    std::unique_ptr<anim::PartBinder> parts_;
    std::vector<std::string> reported_;  ///< unknown clip names already logged
};

/// The animation controller: parameters by name drive the transitions between states of a
/// controller definition (`scenes/animators/<name>.yaml`, or the built-ins "soldier", "zombie",
/// "camera"); each state plays a clip on the parts of the object.
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    std::string controller;  ///< name of the controller definition
    float speed = 1.0f;      ///< playback speed of every state (1 = as authored)

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInt(const std::string& name, int value);
    int getInt(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    /// Raises a trigger; it stays raised until a transition uses it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    /// Time in the current state as a fraction of its clip's length (1 = one full pass; it keeps
    /// growing past 1). Layer 0 is the only layer; any other reads 0.
    float normalizedTime(int layer = 0) const;
    /// Name of the current state ("" without a controller, or on a layer other than 0).
    std::string currentState(int layer = 0) const;
    bool isInState(const std::string& state) const;
    /// The clip with the most weight in the current blend ("" when none plays).
    std::string strongestClip() const;
    /// Switches to `state` at once, from its start.
    void Play(const std::string& state);

    static void bind(TypeBuilder<Animator>& t);

    void onStart() override;
    void onLateUpdate() override;

private:
    /// The running controller for `controller`, loaded (again) when the name changed.
    anim::ControllerRuntime& runtime() const;
    void report(const std::string& what) const;
    mutable std::unique_ptr<anim::ControllerRuntime> runtime_;
    mutable std::string loaded_;                 ///< the controller name `runtime_` was made for
    mutable std::vector<std::string> reported_;  ///< problems already logged
    std::unique_ptr<anim::PartBinder> parts_;
};

/// The procedural clip library shared by every clip player and controller.
namespace AnimationClips {
/// True when the library has a clip of this name.
bool exists(const std::string& name);
/// Length of the clip in seconds; 0 for an unknown name.
float length(const std::string& name);
/// Every clip name, in library order.
std::vector<std::string> names();
}  // namespace AnimationClips

}  // namespace o17
