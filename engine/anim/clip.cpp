// SPDX-License-Identifier: MIT
// Implements the procedural animation clip of clip.h and the pose it gives at a point in time.
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace o17::anim {

namespace {

// Smooth in and out between keys, so limbs slow down at the ends of a swing.
float ease(float t) { return t * t * (3.0f - 2.0f * t); }

PartPose poseOfKey(const PartKey& k) { return {math::euler(k.euler), k.offset}; }

PartPose sampleTrack(const PartTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (t <= keys.front().time) return poseOfKey(keys.front());
    if (t >= keys.back().time) return poseOfKey(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const PartKey& k) { return v < k.time; });
    const PartKey& b = *next;
    const PartKey& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0 ? ease((t - a.time) / span) : 1.0f;
    // Euler keys are interpolated as angles so authored swings stay planar.
    return {math::euler(a.euler + (b.euler - a.euler) * f), a.offset + (b.offset - a.offset) * f};
}

Vec4 asVec4(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

std::vector<std::string>& partNames() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

PartId partId(const std::string& name) {
    // A few dozen names at most (the parts of our models): a look along the list is enough.
    std::vector<std::string>& names = partNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<PartId>(it - names.begin());
    names.push_back(name);
    return static_cast<PartId>(names.size() - 1);
}

const std::string& partName(PartId id) { return partNames().at(id); }

float Clip::localTime(float t, WrapMode mode) const {
    if (length <= 0) return 0;
    if (mode == WrapMode::Default) mode = wrap;
    if (t <= 0) return 0;
    if (mode == WrapMode::Loop) return std::fmod(t, length);
    return std::min(t, length);
}

void Clip::sample(float t, Pose& out) const {
    for (const PartTrack& track : tracks) out[track.id] = sampleTrack(track, t);
}

void PoseBlender::add(const Pose& pose, float weight) {
    if (weight <= 0) return;
    total_ += weight;
    for (PartId part : pose) {
        const PartPose& p = pose.at(part);
        Sum& s = sums_[part];
        Vec4 q = asVec4(p.rotation);
        // Keep every contribution in the same hemisphere as the first one (q and -q are one rotation).
        if (s.weight > 0 && glm::dot(s.rotation, q) < 0) q = -q;
        s.rotation += q * weight;
        s.offset += p.offset * weight;
        s.weight += weight;
    }
}

void PoseBlender::clear() {
    sums_.clear();
    total_ = 0;
}

Pose PoseBlender::result() const {
    Pose out;
    result(out);
    return out;
}

void PoseBlender::result(Pose& out) const {
    out.clear();
    if (total_ <= 0) return;
    for (PartId part : sums_) {
        const Sum& s = sums_.at(part);
        // The clips that did not name this part hold it at rest (identity rotation, no offset).
        Vec4 rest{0, 0, 0, 1};
        Vec4 r = s.rotation;
        if (glm::dot(r, rest) < 0) rest = -rest;
        r += rest * (total_ - s.weight);
        float len = glm::length(r);
        Quat q = len > 1e-6f ? Quat(r.w / len, r.x / len, r.y / len, r.z / len) : Quat(1, 0, 0, 0);
        out[part] = {q, s.offset / total_};
    }
}

}  // namespace o17::anim
