/*
 * Computes the pose of a clip at a given time by blending, for each channel, the two key frames
 * around that time. Sample writes only the joint parts that have a channel, so the caller must
 * fill the pose beforehand.
 */
#include <algorithm>
#include <cmath>

#include "engine/mesh/Model.h"

namespace engine {
namespace {

// The key frames around a time and how far between them it lies.
struct Between {
    size_t before, after;
    float t;
};

Between Locate(const std::vector<float>& times, float time) {
    if (time <= times.front()) return {0, 0, 0};
    if (time >= times.back()) return {times.size() - 1, times.size() - 1, 0};
    size_t after = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    size_t before = after - 1;
    float span = times[after] - times[before];
    return {before, after, span > 0 ? (time - times[before]) / span : 0};
}

}  // namespace

Quat Nlerp(Quat a, Quat b, float t) {
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

void AnimationClip::Sample(float time, std::vector<JointPose>& pose) const {
    for (const AnimationChannel& c : channels) {
        if (c.joint < 0 || size_t(c.joint) >= pose.size()) continue;
        Between k = Locate(c.times, time);
        JointPose& p = pose[size_t(c.joint)];
        switch (c.target) {
            case AnimationChannel::Target::Rotation:
                p.rotation = Nlerp(c.rotations[k.before], c.rotations[k.after], k.t);
                break;
            case AnimationChannel::Target::Position:
                p.position = Vec3::Lerp(c.vectors[k.before], c.vectors[k.after], k.t);
                break;
            case AnimationChannel::Target::Scale:
                p.scale = Vec3::Lerp(c.vectors[k.before], c.vectors[k.after], k.t);
                break;
        }
    }
}

}  // namespace engine
