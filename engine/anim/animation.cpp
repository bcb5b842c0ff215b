// SPDX-License-Identifier: MIT
// Implements Animation (platform/animation.h): a model's named clips played, cross-faded and queued.
#include "platform/animation.h"

#include "engine/anim/clip_library.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/part_binder.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>

namespace o17 {

// Forwards play requests to a clip player, which holds the playback state, and lets a part binder
// show that state on the object. A request first hands the current clip list and default wrap mode
// to the player, then logs the name if the player refuses it. The late update does the same
// hand-over, moves the player on by the frame's time and only then shows the result, so the parts
// get this frame's state.
Animation::Animation() : player_(std::make_unique<anim::ClipPlayer>()), parts_(std::make_unique<anim::PartBinder>()) {}
Animation::~Animation() = default;

void Animation::bind(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("clips", &Animation::clips)
        .field("wrapMode", &Animation::wrapMode)
        .op("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .op("CrossFade", &Animation::CrossFade)
        .op("PlayQueued", &Animation::PlayQueued)
        .op("Stop", &Animation::Stop)
        .op("setWrapMode", &Animation::setWrapMode);
}

// Must run before the player looks up a name: a request made just after `clips` changed would
// otherwise be judged by the old list.
void Animation::syncSettings() {
    // Scenes and behaviours may change the fields at any time; the player follows them.
    player_->setAvailable(clips);
    player_->setDefaultWrap(wrapMode);
}

void Animation::reportUnknown(const std::string& name) {
    // Once per name: a behaviour that cross-fades every frame would otherwise flood the log.
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.push_back(name);
    Debug::error("Animation on " + this->name() + ": no clip \"" + name + "\"" +
                 (clips.empty() ? "" : " among its clips"));
}

// An empty `clip` returns false before any lookup, so a model without a default clip logs no
// error.
bool Animation::Play() { return !clip.empty() && Play(clip); }

bool Animation::Play(const std::string& name) {
    syncSettings();
    if (player_->play(name)) return true;
    reportUnknown(name);
    return false;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    syncSettings();
    if (!player_->crossFade(name, fadeLength)) reportUnknown(name);
}

void Animation::PlayQueued(const std::string& name) {
    syncSettings();
    if (!player_->playQueued(name)) reportUnknown(name);
}

bool Animation::isPlaying(const std::string& name) const { return player_->isPlaying(name); }
bool Animation::isPlaying() const { return player_->isPlaying(); }
void Animation::Stop() { player_->stop(); }
std::string Animation::current() const { return player_->current(); }
float Animation::weight(const std::string& name) const { return player_->weight(name); }
std::string Animation::strongestClip() const { return player_->strongest(); }
float Animation::time(const std::string& name) const { return player_->time(name); }
void Animation::setWrapMode(const std::string& clipName, WrapMode mode) { player_->setWrapMode(clipName, mode); }

void Animation::onStart() {
    // A clip that is already playing, started by another behaviour or carried over by `copyFrom`,
    // is kept instead of being replaced by the default one.
    if (playAutomatically && !player_->isPlaying()) Play();
}

void Animation::onLateUpdate() {
    syncSettings();
    player_->advance(Time::deltaTime());
    parts_->show(*gameObject(), *player_);
}

// Assigns the player's contents, not the pointer, so both components keep their own player and
// later requests to one leave the other alone. An original of another type changes nothing.
void Animation::copyFrom(const Component& original) {
    // A copy plays on from where the original was; its parts are its own, found afresh.
    if (auto* a = dynamic_cast<const Animation*>(&original)) *player_ = *a->player_;
}

namespace AnimationClips {

bool exists(const std::string& name) { return anim::findClip(name) != nullptr; }

// An unknown name gives 0, so use `exists` to tell a missing clip from an empty one.
float length(const std::string& name) {
    const anim::Clip* c = anim::findClip(name);
    return c ? c->length : 0.0f;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const anim::Clip& c : anim::allClips()) out.push_back(c.name);
    return out;
}

}  // namespace AnimationClips

}  // namespace o17
