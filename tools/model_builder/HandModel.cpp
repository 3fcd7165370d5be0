#include "tools/model_builder/HandModel.h"

#include "tools/model_builder/MeshBuilder.h"
#include "tools/model_builder/Sdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>

using engine::Color;
using engine::JointPose;
using engine::Matrix4;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;
constexpr float CELL = 0.0022f;  // the skin's grid, metres
constexpr float FOREARM = 0.17f;

Quat RotX(float radians) { return Quat::AngleAxis(radians * DEGREES, {1, 0, 0}); }
Quat RotZ(float radians) { return Quat::AngleAxis(radians * DEGREES, {0, 0, 1}); }

// The rotation that turns the unit axes into x, y and z (a right-handed orthonormal frame).
Quat FromAxes(Vec3 x, Vec3 y, Vec3 z) {
    float m00 = x.x, m11 = y.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.Normalized();
}

// A frame whose y is `forward` and whose z is as near `back` as that allows.
Quat Aim(Vec3 forward, Vec3 back) {
    Vec3 y = forward.Normalized();
    Vec3 z = (back - y * Vec3::Dot(back, y)).Normalized();
    return FromAxes(Vec3::Cross(y, z), y, z);
}

}  // namespace

struct HandModel::Finger {
    std::string name;
    bool thumb = false;
    Vec3 base;          // first joint, in the wrist's frame
    Quat baseRotation;  // in the wrist's frame: +y along the finger, +z its back (nail side)
    std::array<float, 3> length{};
    std::array<float, 4> radius{};  // at its three joints and its tip
    int hole = -1;                  // the hole it plays, or -1
    Vec3 rest;                      // where it rests when it plays none (supporting or idle)
    bool touchesRest = false;       // a supporting thumb rests on the body
    // Solved angles (spread, then three bends) per cover: open, closed, half.
    std::array<std::array<float, 4>, 3> pose{};
    std::array<Vec3, 3> target{};   // where the pad (or nail) goes, per cover
    std::array<bool, 3> nailTip{};  // the half pose aims the nail tip, not the pad
    int firstJoint = 0;
};

struct HandModel::Hand {
    std::string prefix;  // "L_" or "R_"
    int side = 1;        // +1 left hand, -1 right hand
    Vec3 wrist;
    Quat wristRotation;  // the hand's frame: +y towards the fingers, +z its back
    Vec3 elbow;
    Quat forearmRotation;
    std::vector<Finger> fingers;  // thumb, index, middle, ring, little
    int forearmJoint = 0, wristJoint = 0;
};

namespace {

struct Chain {
    Vec3 joint[4];  // three joints and the tip, world
    Quat frame[3];  // each segment's frame, world
};

Chain Forward(const HandModel::Hand& h, const HandModel::Finger& f, const std::array<float, 4>& a) {
    Chain c;
    Quat q = h.wristRotation * f.baseRotation * RotZ(a[0]) * RotX(-a[1]);
    c.joint[0] = h.wrist + h.wristRotation * f.base;
    c.frame[0] = q;
    for (int k = 1; k < 3; ++k) {
        c.joint[k] = c.joint[k - 1] + c.frame[k - 1] * Vec3{0, f.length[size_t(k - 1)], 0};
        c.frame[k] = c.frame[k - 1] * RotX(-a[size_t(k + 1)]);
    }
    c.joint[3] = c.joint[2] + c.frame[2] * Vec3{0, f.length[2], 0};
    return c;
}

Vec3 Pad(const HandModel::Finger& f, const Chain& c) {
    return c.joint[2] + c.frame[2] * Vec3{0, 0.55f * f.length[2], -0.8f * f.radius[3]};
}

Vec3 NailTip(const HandModel::Finger& f, const Chain& c) {
    return c.joint[2] + c.frame[2] * Vec3{0, f.length[2] + 0.2f * f.radius[3], 0.25f * f.radius[3]};
}

}  // namespace

namespace {

// How far a finger's solved pose for a cover leaves its pad (or nail tip) from its target.
float Miss(const HandModel::Hand& h, const HandModel::Finger& f, HandModel::Cover cover) {
    auto k = static_cast<size_t>(cover);
    Chain c = Forward(h, f, f.pose[k]);
    Vec3 end = f.nailTip[k] ? NailTip(f, c) : Pad(f, c);
    return (end - f.target[k]).Length();
}

}  // namespace

HandModel::HandModel(const InstrumentModel& inst) : instrument(inst) {
    const auto& holes = instrument.Holes();
    const bool whistle = instrument.IsWhistle();
    auto holeY = [&](int n) { return holes[size_t(n)].centre.y; };
    auto backPoint = [&](float y) {
        float r = static_cast<float>(instrument.Radius(y));
        return Vec3{0, y, -r};
    };

    // A hand placed beside the instrument, its fingers tilted by `tilt` along it (towards the
    // mouthpiece), its middle knuckle `up` above the middle of its holes and `out` beside the body.
    auto place = [&](int side, float tilt, float up, float out) {
        Hand h;
        h.side = side;
        h.prefix = side > 0 ? "L_" : "R_";
        auto s = static_cast<float>(side);
        std::vector<int> played = whistle ? (side > 0 ? std::vector{0, 1, 2} : std::vector{3, 4, 5})
                                          : (side > 0 ? std::vector{1, 2, 3} : std::vector{4, 5, 6, 7});
        // The hand beside the instrument, fingers reaching across its front, its back to the front.
        float yMiddle = 0;
        for (int hole : played) yMiddle += holeY(hole) / static_cast<float>(played.size());
        float r = static_cast<float>(instrument.Radius(yMiddle));
        Vec3 forward = Vec3{-s, tilt, -0.3f}.Normalized();
        h.wristRotation = Aim(forward, {0.5f * s, 0, 1});
        // Each finger's build: where it leaves the palm, how far it fans out, its three
        // segments' lengths and its radius at the four joints.
        struct FingerBuild {
            const char* name;
            Vec3 base;
            float fan;
            std::array<float, 3> length;
            std::array<float, 4> radius;
        };
        const FingerBuild fingerBuilds[5] = {
            {"Thumb", {0.02f * s, 0.06f, -0.05f}, 0, {0.042f, 0.031f, 0.026f}, {0.0125f, 0.0106f, 0.0096f, 0.0086f}},
            {"Index", {0.023f * s, 0.086f, 0}, 0.08f, {0.041f, 0.025f, 0.019f}, {0.0097f, 0.0086f, 0.0078f, 0.0071f}},
            {"Middle", {0.003f * s, 0.090f, 0.001f}, 0, {0.045f, 0.029f, 0.020f}, {0.0101f, 0.0090f, 0.0081f, 0.0073f}},
            {"Ring", {-0.015f * s, 0.085f, 0}, -0.06f, {0.042f, 0.027f, 0.019f}, {0.0094f, 0.0084f, 0.0076f, 0.0069f}},
            {"Little",
             {-0.031f * s, 0.076f, -0.002f},
             -0.14f,
             {0.033f, 0.020f, 0.017f},
             {0.0082f, 0.0074f, 0.0068f, 0.0062f}},
        };
        Vec3 middleKnuckle{(r + out) * s, yMiddle + up, r + 0.026f};
        h.wrist = middleKnuckle - h.wristRotation * fingerBuilds[2].base;
        Vec3 toElbow = Vec3{0.55f * s, -0.5f, -0.68f}.Normalized();
        h.elbow = h.wrist + toElbow * FOREARM;
        h.forearmRotation = Aim(h.wrist - h.elbow, h.wristRotation * Vec3{0, 0, 1});

        for (int i = 0; i < 5; ++i) {
            Finger f;
            f.name = fingerBuilds[i].name;
            f.thumb = i == 0;
            f.base = fingerBuilds[i].base;
            f.length = fingerBuilds[i].length;
            f.radius = fingerBuilds[i].radius;
            if (f.thumb)
                f.baseRotation = Aim(Vec3{0.25f * s, 0.45f, -0.85f}, Vec3{0.8f * s, 0, 0.4f});
            else
                f.baseRotation = RotZ(-s * fingerBuilds[i].fan);
            h.fingers.push_back(f);
        }
        // Which finger plays which hole; the others rest.
        for (size_t k = 0; k < played.size(); ++k) h.fingers[k + 1].hole = played[k];
        Finger& thumb = h.fingers[0];
        if (!whistle && side > 0) {
            thumb.hole = 0;
        } else {
            // A supporting thumb behind the body: the right one between holes 4 and 5 (3 and 4 on
            // the whistle), the left whistle thumb between holes 0 and 1.
            int a = whistle ? (side > 0 ? 0 : 3) : 4;
            thumb.rest = backPoint((holeY(a) + holeY(a + 1)) / 2);
            thumb.touchesRest = true;
        }
        for (Finger& f : h.fingers)
            if (!f.thumb && f.hole < 0) {
                // An idle little finger hangs below the last played one, a little off the body.
                const HoleSite& last = holes[size_t(played.back())];
                f.rest = last.centre + last.normal * 0.016f - Vec3{0, 0.022f, 0};
            }
        return h;
    };

    // Every pose of every finger of a hand.
    auto solveHand = [&](Hand& h) {
        for (Finger& f : h.fingers) {
            auto solve = [&](Vec3 target, Vec3 normal, bool nailTip, float facing) {
                std::array<float, 4> a =
                    f.thumb ? std::array<float, 4>{0, 0.2f, 0.3f, 0.3f} : std::array<float, 4>{0, 0.45f, 0.7f, 0.52f};
                const std::array<float, 4> neutral = a;
                const float lo[4] = {f.thumb ? -1.2f : -0.6f, f.thumb ? -0.8f : -0.35f, -0.2f, -0.2f};
                const float hi[4] = {f.thumb ? 1.2f : 0.6f, 1.45f, 1.75f, 1.5f};
                auto cost = [&](const std::array<float, 4>& x) {
                    std::array<float, 4> y = x;
                    if (!f.thumb) y[3] = 0.75f * y[2];
                    Chain c = Forward(h, f, y);
                    Vec3 end = nailTip ? NailTip(f, c) : Pad(f, c);
                    float miss = (end - target).Length() * 1000;
                    Vec3 padNormal = c.frame[2] * Vec3{0, 0, -1};
                    float e = 100 * miss * miss + facing * (1 + Vec3::Dot(padNormal, normal));
                    for (int k = 0; k < 4; ++k)
                        e += 3 * (y[size_t(k)] - neutral[size_t(k)]) * (y[size_t(k)] - neutral[size_t(k)]);
                    // Nothing of the finger goes into the body.
                    for (int k = 0; k < 3; ++k)
                        for (float t : {0.0f, 0.5f, 1.0f}) {
                            Vec3 p = Vec3::Lerp(c.joint[k], c.joint[k + 1], t);
                            float radius = f.radius[size_t(k)] * 0.75f;
                            float body = static_cast<float>(instrument.Radius(p.y));
                            float inside = (body + radius) - Vec3{p.x, 0, p.z}.Length();
                            if (k == 2 && t > 0.4f) inside -= radius;  // the pad may touch
                            if (inside > 0 && p.y > 0 && p.y < instrument.Length())
                                e += 10 * inside * 1000 * inside * 1000;
                        }
                    return e;
                };
                // A coarse search over the whole range first, so that the finger finds its way
                // over the body rather than stopping against it, then a fine one from the best.
                float best = cost(a);
                const int dims = f.thumb ? 4 : 3;
                std::array<int, 4> steps{7, 8, 8, f.thumb ? 6 : 1};
                std::array<int, 4> at{0, 0, 0, 0};
                for (bool more = true; more;) {
                    std::array<float, 4> b = a;
                    for (int k = 0; k < dims; ++k)
                        b[size_t(k)] = lo[k] + (hi[k] - lo[k]) * static_cast<float>(at[size_t(k)]) /
                                                   static_cast<float>(std::max(1, steps[size_t(k)] - 1));
                    if (float c = cost(b); c < best) best = c, a = b;
                    more = false;
                    for (int k = 0; k < dims && !more; ++k) {
                        if (++at[size_t(k)] < steps[size_t(k)])
                            more = true;
                        else
                            at[size_t(k)] = 0;
                    }
                }
                for (float step = 0.15f; step > 0.002f; step *= 0.5f) {
                    for (bool improved = true; improved;) {
                        improved = false;
                        for (int k = 0; k < dims; ++k)
                            for (float dir : {1.0f, -1.0f}) {
                                auto b = a;
                                b[size_t(k)] = std::clamp(b[size_t(k)] + dir * step, lo[k], hi[k]);
                                float c = cost(b);
                                if (c < best - 1e-6f) {
                                    best = c;
                                    a = b;
                                    improved = true;
                                }
                            }
                    }
                }
                if (!f.thumb) a[3] = 0.75f * a[2];
                if (std::getenv("MODEL_BUILDER_DEBUG")) {
                    Chain c = Forward(h, f, a);
                    Vec3 end = nailTip ? NailTip(f, c) : Pad(f, c);
                    std::fprintf(stderr, "%s%s miss %.1f mm angles %.2f %.2f %.2f %.2f\n", h.prefix.c_str(),
                                 f.name.c_str(), (end - target).Length() * 1000, a[0], a[1], a[2], a[3]);
                }
                return a;
            };
            if (f.hole >= 0) {
                const HoleSite& site = instrument.Holes()[size_t(f.hole)];
                Vec3 n = site.normal, up{0, 1, 0};
                auto aim = [&](Cover cover, Vec3 target, bool nailTip, float facing) {
                    auto k = static_cast<size_t>(cover);
                    f.target[k] = target;
                    f.nailTip[k] = nailTip;
                    f.pose[k] = solve(target, n, nailTip, facing);
                };
                aim(Cover::Open, site.centre + n * 0.011f, false, 30);
                aim(Cover::Closed, site.centre - n * 0.0006f, false, 60);
                if (site.isDouble)
                    aim(Cover::Half, site.largeCentre - n * 0.0004f, false, 60);
                else if (f.thumb)
                    aim(Cover::Half, site.centre + up * (0.45f * site.radius) + n * 0.0012f, true, 5);
                else
                    aim(Cover::Half, site.centre + up * (0.95f * site.radius) - n * 0.0004f, false, 60);
            } else {
                Vec3 n = Vec3{f.rest.x, 0, f.rest.z}.Normalized();
                auto a = solve(f.touchesRest ? f.rest - n * 0.0006f : f.rest, n, false, f.touchesRest ? 60 : 5);
                f.pose = {a, a, a};
            }
        }
    };

    // The placement whose worst closed or half-closing finger lands nearest its hole; the
    // hand's shape stays.
    for (int side : {1, -1}) {
        std::optional<Hand> best;
        float bestMiss = 0;
        for (float tilt : {-0.4f, -0.2f, 0.0f, 0.2f})
            for (float up : {-0.012f, -0.004f, 0.004f, 0.012f})
                for (float out : {0.024f, 0.034f, 0.044f, 0.056f}) {
                    Hand h = place(side, tilt, up, out);
                    solveHand(h);
                    float worst = 0;
                    for (const Finger& f : h.fingers)
                        if (f.hole >= 0)
                            for (Cover cover : {Cover::Closed, Cover::Half}) worst = std::max(worst, Miss(h, f, cover));
                    if (!best || worst < bestMiss) best = std::move(h), bestMiss = worst;
                }
        hands.push_back(std::move(*best));
    }

    // The skeleton in the rest pose: each finger halfway between open and closed.
    for (Hand& h : hands) {
        h.forearmJoint = static_cast<int>(skeleton.Size());
        skeleton.names.push_back(h.prefix + "Forearm");
        skeleton.parents.push_back(-1);
        skeleton.rest.push_back({h.elbow, h.forearmRotation, {1, 1, 1}});
        h.wristJoint = static_cast<int>(skeleton.Size());
        skeleton.names.push_back(h.prefix + "Wrist");
        skeleton.parents.push_back(h.forearmJoint);
        skeleton.rest.push_back({h.forearmRotation.Inverse() * (h.wrist - h.elbow),
                                 h.forearmRotation.Inverse() * h.wristRotation,
                                 {1, 1, 1}});
        for (Finger& f : h.fingers) {
            f.firstJoint = static_cast<int>(skeleton.Size());
            std::array<float, 4> mid;
            for (size_t k = 0; k < 4; ++k) mid[k] = (f.pose[0][k] + f.pose[1][k]) / 2;
            for (int k = 0; k < 3; ++k) {
                int parent = k == 0 ? h.wristJoint : static_cast<int>(skeleton.Size()) - 1;
                skeleton.names.push_back(h.prefix + f.name + std::to_string(k + 1));
                skeleton.parents.push_back(parent);
                JointPose p;
                if (k == 0) {
                    p.position = f.base;
                    p.rotation = f.baseRotation * RotZ(mid[0]) * RotX(-mid[1]);
                } else {
                    p.position = {0, f.length[size_t(k - 1)], 0};
                    p.rotation = RotX(-mid[size_t(k + 1)]);
                }
                skeleton.rest.push_back(p);
            }
        }
    }
    std::vector<Matrix4> world(skeleton.Size());
    for (size_t j = 0; j < skeleton.Size(); ++j) {
        Matrix4 local = Matrix4::TRS(skeleton.rest[j].position, skeleton.rest[j].rotation, {1, 1, 1});
        world[j] = skeleton.parents[j] >= 0 ? world[size_t(skeleton.parents[j])] * local : local;
        // A rigid transform's inverse has (0, 0, 0, 1) as its last row; rounding leaves it a
        // float's step away, which glTF does not allow in an inverse bind matrix.
        Matrix4 inverse = world[j].Inverse();
        for (int c = 0; c < 4; ++c) inverse.m[c][3] = c == 3 ? 1.0f : 0.0f;
        skeleton.inverseBind.push_back(inverse);
    }
}

HandModel::~HandModel() = default;

std::vector<HandModel::Reach> HandModel::Reaches() const {
    std::vector<Reach> reaches;
    for (const Hand& h : hands)
        for (const Finger& f : h.fingers)
            if (f.hole >= 0)
                for (Cover cover : {Cover::Closed, Cover::Half})
                    reaches.push_back({h.prefix + f.name, f.hole, cover, Miss(h, f, cover)});
    return reaches;
}

std::vector<JointPose> HandModel::PoseFor(const std::vector<Cover>& covers) const {
    std::vector<JointPose> pose = skeleton.rest;
    for (const Hand& h : hands)
        for (const Finger& f : h.fingers) {
            Cover cover = f.hole >= 0 && size_t(f.hole) < covers.size() ? covers[size_t(f.hole)] : Cover::Open;
            const auto& a = f.pose[static_cast<size_t>(cover)];
            pose[size_t(f.firstJoint)].rotation = f.baseRotation * RotZ(a[0]) * RotX(-a[1]);
            pose[size_t(f.firstJoint) + 1].rotation = RotX(-a[2]);
            pose[size_t(f.firstJoint) + 2].rotation = RotX(-a[3]);
        }
    return pose;
}

engine::AnimationClip HandModel::Clip(const std::string& name, const std::vector<Cover>& covers) const {
    engine::AnimationClip clip;
    clip.name = name;
    std::vector<JointPose> pose = PoseFor(covers);
    for (const Hand& h : hands)
        for (const Finger& f : h.fingers)
            for (int k = 0; k < 3; ++k) {
                engine::AnimationChannel c;
                c.joint = f.firstJoint + k;
                c.target = engine::AnimationChannel::Target::Rotation;
                c.times = {0};
                c.rotations = {pose[size_t(c.joint)].rotation};
                clip.channels.push_back(c);
            }
    return clip;
}

engine::Mesh HandModel::Mesh() const {
    MeshBuilder b("Hands");
    b.UseSkin();
    b.UseColors();
    const engine::Material skin{"Skin", {1, 1, 1}, engine::Shading::Skin};
    const engine::Material nail{"Nail", {0.86f, 0.6f, 0.52f}, engine::Shading::Gloss};
    const Color skinColor{0.74f, 0.45f, 0.33f};
    const Color flushColor{0.78f, 0.34f, 0.26f};

    for (const Hand& h : hands) {
        // The shapes of the hand in the rest pose, each with the joint that moves it.
        struct Shape {
            std::function<float(Vec3)> distance;
            int joint;
            int group;  // -1 the palm and arm, else the finger's index
        };
        std::vector<Shape> shapes;
        auto s = static_cast<float>(h.side);
        Quat hand = h.wristRotation;
        shapes.push_back({[=](Vec3 p) {
                              return Sdf::RoundBox(p, h.wrist + hand * Vec3{-0.003f * s, 0.047f, 0}, hand,
                                                   {0.036f, 0.043f, 0.0105f}, 0.009f, 0.22f);
                          },
                          h.wristJoint, -1});
        shapes.push_back({[=](Vec3 p) {
                              return Sdf::Ellipsoid(p, h.wrist + hand * Vec3{-0.026f * s, 0.036f, -0.005f}, hand,
                                                    {0.012f, 0.03f, 0.0095f});
                          },
                          h.wristJoint, -1});
        shapes.push_back({[=](Vec3 p) {
                              return Sdf::RoundCone(p, h.wrist + hand * Vec3{0, -0.004f, 0}, h.elbow, 0.0245f, 0.031f,
                                                    h.forearmRotation, 0.7f);
                          },
                          h.forearmJoint, -1});
        std::vector<std::array<Vec3, 4>> joints;  // per finger, for colours
        std::vector<std::array<Quat, 3>> frames;
        for (size_t i = 0; i < h.fingers.size(); ++i) {
            const Finger& f = h.fingers[i];
            std::array<float, 4> mid;
            for (size_t k = 0; k < 4; ++k) mid[k] = (f.pose[0][k] + f.pose[1][k]) / 2;
            Chain c = Forward(h, f, mid);
            joints.push_back({c.joint[0], c.joint[1], c.joint[2], c.joint[3]});
            frames.push_back({c.frame[0], c.frame[1], c.frame[2]});
            float flat = f.thumb ? 0.86f : 0.82f;
            for (int k = 0; k < 3; ++k)
                shapes.push_back({[=](Vec3 p) {
                                      return Sdf::RoundCone(p, c.joint[k], c.joint[k + 1], f.radius[size_t(k)],
                                                            f.radius[size_t(k) + 1], c.frame[k], flat);
                                  },
                                  f.firstJoint + k, int(i)});
            // Knuckles on the back of the hand and of the finger.
            float knuckle = f.thumb ? 0.0 : 1.0f;
            if (knuckle > 0)
                shapes.push_back(
                    {[=](Vec3 p) {
                         Vec3 centre = c.joint[0] + c.frame[0] * Vec3{0, -0.002f, 0.45f * f.radius[0]};
                         return Sdf::Ellipsoid(p, centre, c.frame[0], Vec3{0.5f, 0.45f, 0.4f} * f.radius[0]);
                     },
                     h.wristJoint, int(i)});
            shapes.push_back({[=](Vec3 p) {
                                  Vec3 centre = c.joint[1] + c.frame[1] * Vec3{0, 0, 0.35f * f.radius[1]};
                                  return Sdf::Ellipsoid(p, centre, c.frame[1], Vec3{0.62f, 0.45f, 0.42f} * f.radius[1]);
                              },
                              f.firstJoint, int(i)});
            if (f.thumb)
                shapes.push_back({[=](Vec3 p) {
                                      // The ball of the thumb.
                                      Vec3 centre = h.wrist + hand * Vec3{0.017f * s, 0.03f, -0.009f};
                                      return Sdf::Ellipsoid(p, centre,
                                                            Aim(c.joint[1] - c.joint[0], hand * Vec3{0, 0, 1}),
                                                            {0.016f, 0.027f, 0.012f});
                                  },
                                  f.firstJoint, -1});
        }
        auto field = [&](Vec3 p) {
            float palm = 1e9f;
            std::vector<float> fingers(h.fingers.size(), 1e9f);
            for (const Shape& shape : shapes) {
                float d = shape.distance(p);
                if (shape.group < 0)
                    palm = palm > 1e8f ? d : Sdf::SmoothUnion(palm, d, 0.008f);
                else
                    fingers[size_t(shape.group)] = fingers[size_t(shape.group)] > 1e8f
                                                       ? d
                                                       : Sdf::SmoothUnion(fingers[size_t(shape.group)], d, 0.004f);
            }
            float d = palm;
            for (float f : fingers) d = std::min(d, Sdf::SmoothUnion(palm, f, 0.008f));
            return d;
        };
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        auto grow = [&](Vec3 p, float r) {
            lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r), std::min(lo.z, p.z - r)};
            hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r), std::max(hi.z, p.z + r)};
        };
        grow(h.wrist, 0.06f);
        grow(h.elbow, 0.04f);
        for (const auto& j : joints)
            for (const Vec3& p : j) grow(p, 0.018f);
        Sdf::Surface surface = Sdf::Polygonize(field, lo, hi, CELL);

        std::vector<std::uint32_t> ids;
        for (size_t v = 0; v < surface.positions.size(); ++v) {
            Vec3 p = surface.positions[v];
            // Weights from how near each joint's shapes are.
            std::vector<std::pair<float, int>> near;
            std::map<int, float> byJoint;
            for (const Shape& shape : shapes) {
                float d = std::max(0.0f, shape.distance(p));
                auto it = byJoint.find(shape.joint);
                if (it == byJoint.end() || d < it->second) byJoint[shape.joint] = d;
            }
            for (auto [joint, d] : byJoint) {
                float w = 1 / std::pow(d + 0.0025f, 4.0f);
                near.emplace_back(w, joint);
            }
            std::sort(near.begin(), near.end(), [](auto& a, auto& c) { return a.first > c.first; });
            engine::VertexSkin vs;
            float total = 0;
            for (size_t k = 0; k < 4 && k < near.size(); ++k) total += near[k].first;
            for (size_t k = 0; k < 4 && k < near.size(); ++k) {
                vs.joints[k] = static_cast<std::uint16_t>(near[k].second);
                vs.weights[k] = near[k].first / total;
            }
            // Warmer skin over the knuckles and at the finger tips.
            float flush = 0;
            for (const auto& j : joints) {
                for (int k = 0; k < 3; ++k)
                    flush = std::max(flush, 0.55f * std::exp(-std::pow((p - j[size_t(k)]).Length() / 0.0075f, 2.0f)));
                flush = std::max(flush, 0.7f * std::exp(-std::pow((p - j[3]).Length() / 0.009f, 2.0f)));
            }
            Color c = Color::Lerp(skinColor, flushColor, flush);
            ids.push_back(b.Vertex(p, surface.normals[v], {c.r, c.g, c.b, 1}, vs));
        }
        for (const auto& q : surface.quads) b.QuadAlongNormals(ids[q[0]], ids[q[1]], ids[q[2]], ids[q[3]], skin);

        // Nails: curved plates on the back of each last segment.
        for (size_t i = 0; i < h.fingers.size(); ++i) {
            const Finger& f = h.fingers[i];
            Vec3 a = joints[i][2];
            Quat frame = frames[i][2];
            float r = f.radius[3];
            float flat = f.thumb ? 0.86f : 0.82f;
            const int across = 6, along = 5;
            std::vector<std::uint32_t> grid;
            engine::VertexSkin vs{{static_cast<std::uint16_t>(f.firstJoint + 2), 0, 0, 0}, {1, 0, 0, 0}};
            for (int j = 0; j <= along; ++j)
                for (int k = 0; k <= across; ++k) {
                    float t = 0.42f + 0.58f * static_cast<float>(j) / along;
                    float u = (static_cast<float>(k) / across - 0.5f) * 1.3f;
                    float radius = f.radius[2] + (f.radius[3] - f.radius[2]) * t;
                    float x = u * radius;
                    float z = std::sqrt(std::max(0.0f, radius * radius - x * x)) * flat + 0.0004f;
                    Vec3 local{x, t * f.length[2], z};
                    Vec3 normal{x / radius, 0, z / (radius * flat)};
                    grid.push_back(b.Vertex(a + frame * local, frame * normal.Normalized(), {1, 1, 1, 1}, vs));
                }
            (void)r;
            for (int j = 0; j < along; ++j)
                for (int k = 0; k < across; ++k) {
                    auto at = [&](int jj, int kk) { return grid[size_t(jj * (across + 1) + kk)]; };
                    b.QuadAlongNormals(at(j, k), at(j, k + 1), at(j + 1, k + 1), at(j + 1, k), nail);
                }
        }
    }
    return b.Build();
}
