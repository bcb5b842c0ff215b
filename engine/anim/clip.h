// Engine-internal: a procedural animation clip — keyframed local rotations and position offsets
// of named model parts — and the pose it gives at a point in time.
#pragma once

#include "platform/animation.h"
#include "platform/math.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace o17::anim {

/// One key of a part: its local rotation (euler degrees, applied as `math::euler`) and its offset
/// from the part's rest position (metres, parent space) at `time` seconds into the clip.
struct PartKey {
    float time = 0;
    Vec3 euler{0, 0, 0};
    Vec3 offset{0, 0, 0};
};

struct PartTrack {
    std::string part;
    std::vector<PartKey> keys;  ///< in time order
};

/// Where a part is put by a clip: an absolute local rotation and an offset from its rest position.
struct PartPose {
    Quat rotation{1, 0, 0, 0};
    Vec3 offset{0, 0, 0};
};

/// Values by part name, in name order: a short sorted list (a model has a dozen parts), filled
/// every frame for every animated model without a memory allocation per part.
template <class T>
class PartMap {
public:
    using Entry = std::pair<std::string, T>;
    PartMap() = default;
    PartMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) (*this)[e.first] = e.second;
    }
    /// The value of `part`, made (default) when the map has none yet.
    T& operator[](const std::string& part) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), part, before);
        if (it == entries_.end() || it->first != part) it = entries_.insert(it, Entry{part, T{}});
        return it->second;
    }
    size_t count(const std::string& part) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), part, before);
        return it != entries_.end() && it->first == part ? 1 : 0;
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    /// Empties the map and keeps its room for the next fill.
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static bool before(const Entry& e, const std::string& part) { return e.first < part; }
    std::vector<Entry> entries_;
};

/// Part name to pose.
using Pose = PartMap<PartPose>;

class Clip {
public:
    std::string name;
    float length = 1.0f;             ///< seconds of one pass
    WrapMode wrap = WrapMode::Loop;  ///< its own wrap mode (never Default)
    std::vector<PartTrack> tracks;

    /// The time inside [0, length] that play time `t` shows under wrap mode `mode`.
    float localTime(float t, WrapMode mode) const;
    /// The pose of every part this clip names at `localTime` (eased between keys).
    void sample(float localTime, Pose& out) const;
};

/// Accumulates weighted poses and gives their normalised blend; a part that a contributing clip
/// does not name counts as its rest pose for that clip.
class PoseBlender {
public:
    void add(const Pose& pose, float weight);
    /// The blend of everything added; parts are those named by any pose.
    Pose result() const;

private:
    struct Sum {
        Vec4 rotation{0, 0, 0, 0};
        Vec3 offset{0, 0, 0};
        float weight = 0;  ///< weight of the poses that named this part
    };
    PartMap<Sum> sums_;
    float total_ = 0;
};

}  // namespace o17::anim
