/*
 * Drives the pose of the skinned renderers at and below the object from one clip at a time. Play
 * remembers the current pose as startPose and rewinds; Update advances the time, and ApplyPose
 * samples the clip, blends it with startPose and hands the result to each renderer.
 */
#include "engine/mesh/Animator.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

void ForEachRenderer(const GameObject& root, const std::function<void(SkinnedMeshRenderer&)>& visit) {
    if (auto* r = root.GetComponent<SkinnedMeshRenderer>()) visit(*r);
    for (size_t i = 0; i < root.ChildCount(); ++i) ForEachRenderer(*root.Child(i), visit);
}

// Smoothstep, clamped to 0..1: 0.25 gives 0.0625 * 2.5 = 0.15625.
float Ease(float t) { return t <= 0 ? 0 : (t >= 1 ? 1 : t * t * (3 - 2 * t)); }

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v.Field("model", model);
    v.Field("entryState", entryState);
    v.Field("approachSeconds", approachSeconds);
    v.Field("state", state, {.runtime = true});
    v.Field("stateTime", stateTime, {.runtime = true});
}

void Animator::Start() {
    // A state already playing, for example from an earlier Play call, wins over the entry state.
    if (!entryState.empty() && state.empty()) Play(entryState);
}

bool Animator::HasState(std::string_view name) const { return model && model->FindClip(name); }

void Animator::Play(std::string_view name) {
    const AnimationClip* next = model ? model->FindClip(name) : nullptr;
    if (!next) {
        Log::Warning("Animator on '" + Name() + "': no state \"" + std::string(name) + "\"");
        return;
    }
    // Must be read before ApplyPose overwrites the renderers. The first non-empty pose found is
    // used for them all.
    startPose.clear();
    ForEachRenderer(*GetGameObject(), [&](SkinnedMeshRenderer& r) {
        if (startPose.empty()) startPose = r.Pose();
    });
    clip = next;
    state = std::string(name);
    stateTime = 0;
    ApplyPose();
}

void Animator::Update() {
    if (!clip) return;
    // A state that has reached its last pose holds it without being sampled again.
    bool settled = stateTime > approachSeconds && stateTime > clip->duration;
    stateTime += Time::DeltaTime();
    if (settled) return;
    ApplyPose();
}

void Animator::ApplyPose() {
    if (!clip || !model) return;
    // Starting from the rest pose brings joints without a channel in this clip back to rest.
    std::vector<JointPose> pose = model->skeleton.rest;
    clip->Sample(stateTime, pose);
    float blend = approachSeconds > 0 ? Ease(stateTime / approachSeconds) : 1;
    if (blend < 1 && startPose.size() == pose.size())
        for (size_t j = 0; j < pose.size(); ++j) {
            pose[j].position = Vec3::Lerp(startPose[j].position, pose[j].position, blend);
            pose[j].rotation = Nlerp(startPose[j].rotation, pose[j].rotation, blend);
            pose[j].scale = Vec3::Lerp(startPose[j].scale, pose[j].scale, blend);
        }
    ForEachRenderer(*GetGameObject(), [&](SkinnedMeshRenderer& r) { r.SetPose(pose); });
}

}  // namespace engine
