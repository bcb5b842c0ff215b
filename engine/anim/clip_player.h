// SPDX-License-Identifier: MIT
// Engine-internal: plays named clips with blend weights — instant plays, timed cross-fades, a queue
// of clips that wait for the ones playing — and gives the blended pose. No scene objects here:
// the components feed it game time and put its pose on their parts.
#pragma once

#include "engine/anim/clip.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace o17::anim {

class ClipPlayer {
public:
    /// Restricts the player to these clip names; empty: every clip of the library.
    void setAvailable(std::vector<std::string> names) { available_ = std::move(names); }
    /// The wrap mode of clips without one of their own (Default: each clip's own).
    void setDefaultWrap(WrapMode mode) { defaultWrap_ = mode; }
    void setWrapMode(const std::string& clip, WrapMode mode) { wrapOverrides_[clip] = mode; }

    /// The clip this player may play under that name, or null.
    const Clip* resolve(const std::string& name) const;

    /// Shows `name` alone at full weight; a clip already playing keeps its time. False when unknown.
    bool play(const std::string& name);
    /// Fades `name` to full weight and the others to nothing, linearly over `fadeLength` seconds.
    /// `restart` rewinds it when it is already playing. A fade of 0 or less is `play`.
    bool crossFade(const std::string& name, float fadeLength, bool restart = false);
    /// Plays `name` once every clip playing now has completed. False when unknown.
    bool playQueued(const std::string& name);
    void stop();

    /// Advances every clip by `dt` seconds: times, weights, ends of clips, the queue.
    void advance(float dt);
    /// The blend of the clips shown now (empty when none), into `out`; the player's scratch poses
    /// are reused from frame to frame.
    void pose(Pose& out) const;
    Pose pose() const;

    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;
    std::string current() const;
    /// The playing clip with the most weight ("" when none plays).
    std::string strongest() const;
    float weight(const std::string& name) const;
    /// Unwrapped seconds played; 0 when not playing.
    float time(const std::string& name) const;

private:
    struct State {
        const Clip* clip = nullptr;
        float time = 0;
        float weight = 0;
        float target = 0;
        float rate = 0;  ///< weight change per second while fading
        uint64_t serial = 0;
        bool finished = false;  ///< a Once clip that reached its end: shown this frame, gone the next
    };
    struct Queued {
        std::string name;
        std::vector<std::pair<uint64_t, float>> waitFor;  ///< (state serial, time it must reach)
    };

    WrapMode wrapOf(const Clip& clip) const;
    State* find(const std::string& name);
    const State* find(const std::string& name) const;
    const State* findLive(const std::string& name) const;
    State& start(const Clip& clip);
    void armHead();
    bool headReady() const;
    void startQueued();

    std::vector<std::string> available_;
    WrapMode defaultWrap_ = WrapMode::Default;
    std::map<std::string, WrapMode> wrapOverrides_;
    std::vector<State> states_;
    std::deque<Queued> queue_;
    std::string current_;
    uint64_t nextSerial_ = 1;
    mutable Pose sampled_;
    mutable PoseBlender blend_;
};

}  // namespace o17::anim
