// SPDX-License-Identifier: MIT
// Implements the clip player: blended plays, timed cross-fades and the queue of waiting clips.
#include "engine/anim/clip_player.h"

#include "engine/anim/clip_library.h"

#include <algorithm>
#include <cmath>

namespace o17::anim {

// Plays clips as a list of weighted states, each with its own running time. play, crossFade and
// playQueued change the list, advance moves times and weights, and pose blends what is there, so
// advance comes before pose in a frame. A state's serial marks one run of a clip, and the queue
// waits on serials, not names. A run that has ended stays in the list until the next advance, but
// the queries by name already treat it as gone.
const Clip* ClipPlayer::resolve(const std::string& name) const {
    // An empty list sets no limit; otherwise the clip must be listed even if the library has it.
    if (!available_.empty() && std::find(available_.begin(), available_.end(), name) == available_.end())
        return nullptr;
    return findClip(name);
}

// The clip's override wins, then the player's default, then the clip's own mode; Default at either
// of the first two steps passes the choice on.
WrapMode ClipPlayer::wrapOf(const Clip& clip) const {
    auto it = wrapOverrides_.find(clip.name);
    if (it != wrapOverrides_.end() && it->second != WrapMode::Default) return it->second;
    return defaultWrap_ != WrapMode::Default ? defaultWrap_ : clip.wrap;
}

ClipPlayer::State* ClipPlayer::find(const std::string& name) {
    for (State& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const ClipPlayer::State* ClipPlayer::find(const std::string& name) const {
    return const_cast<ClipPlayer*>(this)->find(name);
}

const ClipPlayer::State* ClipPlayer::findLive(const std::string& name) const {
    const State* s = find(name);
    return s && !s->finished ? s : nullptr;
}

// A clip still running is returned with its time and weight, so fading back to it continues
// smoothly. The reference points into states_ and dies with the next insertion or removal there.
ClipPlayer::State& ClipPlayer::start(const Clip& clip) {
    State* s = find(clip.name);
    if (s && s->finished) {
        // A clip that ran out is started again from its beginning.
        states_.erase(states_.begin() + (s - states_.data()));
        s = nullptr;
    }
    if (!s) {
        // Weight starts at 0 for crossFade to raise; play overwrites it with 1. The fresh serial
        // keeps a restarted clip from being taken for its earlier run.
        states_.push_back(State{&clip, 0, 0, 0, 0, nextSerial_++, false});
        s = &states_.back();
    }
    current_ = clip.name;
    return *s;
}

bool ClipPlayer::play(const std::string& name) {
    const Clip* clip = resolve(name);
    if (!clip) return false;
    // A copy, because assign below replaces the very vector that start's reference points into.
    // The time comes along, so playing a running clip does not rewind it.
    State kept = start(*clip);
    kept.weight = kept.target = 1;
    kept.rate = 0;
    states_.assign(1, kept);
    return true;
}

bool ClipPlayer::crossFade(const std::string& name, float fadeLength, bool restart) {
    // Besides cutting straight over, this keeps the division below away from zero.
    if (fadeLength <= 0) {
        bool ok = play(name);
        if (ok && restart) states_.front().time = 0;
        return ok;
    }
    const Clip* clip = resolve(name);
    if (!clip) return false;
    State& in = start(*clip);
    if (restart) in.time = 0;
    // Weight per second for a full swing: a fade of 0.25 s gives 4, so a state at weight 0.5 is
    // gone after 0.125 s.
    float rate = 1.0f / fadeLength;
    for (State& s : states_) {
        s.target = (&s == &in) ? 1.0f : 0.0f;
        s.rate = rate;
    }
    return true;
}

bool ClipPlayer::playQueued(const std::string& name) {
    if (!resolve(name)) return false;
    queue_.push_back({name, {}});
    // Only the head waits on particular runs; later entries are armed when they reach the front.
    // With nothing playing, the clip starts at once.
    if (queue_.size() == 1) {
        armHead();
        if (headReady()) startQueued();
    }
    return true;
}

void ClipPlayer::stop() {
    states_.clear();
    queue_.clear();
    current_.clear();
}

void ClipPlayer::armHead() {
    if (queue_.empty()) return;
    Queued& q = queue_.front();
    q.waitFor.clear();
    for (const State& s : states_) {
        if (s.finished) continue;
        float len = s.clip->length;
        float end = len;
        // A looping clip completes at the end of the cycle it is in.
        if (wrapOf(*s.clip) == WrapMode::Loop && len > 0) end = (std::floor(s.time / len) + 1.0f) * len;
        q.waitFor.push_back({s.serial, end});
    }
}

// A run that has left the list counts as over, so a play that drops it also releases the queue.
bool ClipPlayer::headReady() const {
    if (queue_.empty()) return false;
    for (const auto& [serial, end] : queue_.front().waitFor)
        for (const State& s : states_)
            if (s.serial == serial && !s.finished && s.time < end) return false;
    return true;
}

void ClipPlayer::startQueued() {
    while (headReady()) {
        // Copied because pop_front destroys the entry that holds it.
        std::string name = queue_.front().name;
        queue_.pop_front();
        play(name);
        armHead();
    }
}

void ClipPlayer::advance(float dt) {
    // Removed only now, so the pose after the previous advance could still show the final frame.
    std::erase_if(states_, [](const State& s) { return s.finished; });
    for (State& s : states_) {
        s.time += dt;
        s.weight = math::moveTowards(s.weight, s.target, s.rate * dt);
        if (wrapOf(*s.clip) == WrapMode::Once && s.time >= s.clip->length) {
            s.time = s.clip->length;
            s.finished = true;
        }
    }
    // Both tests are needed: a clip just fading in may also have weight 0, but its target is 1.
    std::erase_if(states_, [](const State& s) { return s.target <= 0 && s.weight <= 0; });
    // Runs after the times have moved, so a queued clip takes over in the same step in which its
    // predecessor ends.
    startQueued();
}

void ClipPlayer::pose(Pose& out) const {
    blend_.clear();
    for (const State& s : states_) {
        sampled_.clear();
        s.clip->sample(s.clip->localTime(s.time, wrapOf(*s.clip)), sampled_);
        // Weights need not add up to 1, as the blender divides by their total.
        blend_.add(sampled_, s.weight);
    }
    blend_.result(out);
}

Pose ClipPlayer::pose() const {
    Pose out;
    pose(out);
    return out;
}

bool ClipPlayer::isPlaying(const std::string& name) const { return findLive(name) != nullptr; }

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return !s.finished; });
}

// Prefers the clip started last, even while an older one still outweighs it in a fade.
std::string ClipPlayer::current() const { return findLive(current_) ? current_ : strongest(); }

std::string ClipPlayer::strongest() const {
    const State* best = nullptr;
    for (const State& s : states_)
        if (!s.finished && (!best || s.weight > best->weight)) best = &s;
    return best ? best->clip->name : "";
}

float ClipPlayer::weight(const std::string& name) const {
    const State* s = findLive(name);
    return s ? s->weight : 0.0f;
}

// Running seconds, not wrapped to the clip's length; 0 also stands for a clip that is not playing.
float ClipPlayer::time(const std::string& name) const {
    const State* s = findLive(name);
    return s ? s->time : 0.0f;
}

}  // namespace o17::anim
