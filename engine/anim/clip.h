// SPDX-License-Identifier: MIT
// Engine-internal: a procedural animation clip — keyframed local rotations and position offsets
// of named model parts — and the pose it gives at a point in time.
#pragma once

#include "platform/animation.h"
#include "platform/math.h"

#include <algorithm>
#include <cstdint>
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

/// A part name's index, the same in every clip, pose and model: names are turned into indices
/// once (when a clip is built or a model's part is first looked for), never in a frame.
using PartId = uint16_t;
PartId partId(const std::string& name);
const std::string& partName(PartId id);

struct PartTrack {
    PartTrack(std::string partName, std::vector<PartKey> trackKeys)
        : part(std::move(partName)), id(partId(part)), keys(std::move(trackKeys)) {}
    std::string part;
    PartId id;
    std::vector<PartKey> keys;  ///< in time order
};

/// Where a part is put by a clip: an absolute local rotation and an offset from its rest position.
struct PartPose {
    Quat rotation{1, 0, 0, 0};
    Vec3 offset{0, 0, 0};
};

/// Values by part, in flat arrays indexed by part id, with the parts named in the order they were
/// first named. Cleared and refilled every frame for every animated model: once it has grown to
/// the parts a model uses, a fill allocates nothing.
template <class T>
class PartMap {
public:
    PartMap() = default;
    PartMap(std::initializer_list<std::pair<std::string, T>> entries) {
        for (const auto& [part, value] : entries) (*this)[part] = value;
    }
    /// The value of `part`, made (default) when the map has none yet.
    T& operator[](PartId part) {
        if (part >= named_.size()) {
            named_.resize(part + 1u, 0);
            values_.resize(part + 1u);
        }
        if (!named_[part]) {
            named_[part] = 1;
            values_[part] = T{};
            order_.push_back(part);
        }
        return values_[part];
    }
    T& operator[](const std::string& part) { return (*this)[partId(part)]; }
    bool has(PartId part) const { return part < named_.size() && named_[part]; }
    size_t count(const std::string& part) const { return has(partId(part)) ? 1 : 0; }
    /// The value of a part the map has.
    const T& at(PartId part) const { return values_[part]; }
    bool empty() const { return order_.empty(); }
    size_t size() const { return order_.size(); }
    /// Empties the map and keeps its room for the next fill.
    void clear() {
        for (PartId part : order_) named_[part] = 0;
        order_.clear();
    }
    /// The parts named, in the order they were named.
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

private:
    std::vector<T> values_;
    std::vector<uint8_t> named_;
    std::vector<PartId> order_;
};

/// Part to pose.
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
    /// The blend of everything added into `out` (emptied first); parts are those named by any pose.
    void result(Pose& out) const;
    Pose result() const;
    /// Forgets what was added, keeping the room for the next blend.
    void clear();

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
