#include "tools/model_builder/Snapshot.h"

#include <cmath>
#include <numbers>

namespace {

float TanHalf(float fieldOfView) { return std::tan(fieldOfView * std::numbers::pi_v<float> / 360); }

}  // namespace

engine::Matrix4 Snapshot::WorldToCamera() const {
    using engine::Vec3;
    Vec3 forward = (target - eye).Normalized();
    Vec3 right = Vec3::Cross({0, 1, 0}, forward).Normalized();
    Vec3 up = Vec3::Cross(forward, right);
    engine::Matrix4 cameraToWorld;
    const Vec3 axes[4] = {right, up, forward, eye};
    for (int c = 0; c < 4; ++c) {
        cameraToWorld.m[c][0] = axes[c].x;
        cameraToWorld.m[c][1] = axes[c].y;
        cameraToWorld.m[c][2] = axes[c].z;
    }
    return cameraToWorld.Inverse();
}

engine::Vec2 Snapshot::PixelOf(engine::Vec3 world) const {
    // The rasterizer's perspective: x and y over the depth, the view's height spanning the field.
    engine::Vec3 p = WorldToCamera().MultiplyPoint(world);
    float halfHeight = p.z * TanHalf(fieldOfView);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    return {(1 + p.x / (halfHeight * aspect)) * 0.5f * static_cast<float>(width),
            (1 - p.y / halfHeight) * 0.5f * static_cast<float>(height)};
}

float Snapshot::PixelsPerMetreAt(engine::Vec3 world) const {
    float depth = WorldToCamera().MultiplyPoint(world).z;
    return static_cast<float>(height) / (2 * depth * TanHalf(fieldOfView));
}

std::vector<std::uint8_t> Snapshot::Draw(const engine::Model& model, const std::string& state) const {
    engine::Rasterizer rasterizer;
    return Draw(model, state, rasterizer);
}

std::vector<std::uint8_t> Snapshot::Draw(const engine::Model& model, const std::string& state,
                                         engine::Rasterizer& rasterizer) const {
    engine::View3d view;
    view.width = width;
    view.height = height;
    view.worldToCamera = WorldToCamera();
    view.tanHalfFov = TanHalf(fieldOfView);
    view.nearPlane = 0.01f;
    view.farPlane = 10;
    view.background = background;
    for (const auto& [name, mesh] : model.meshes) {
        if (name == "Body") view.meshes.push_back({mesh, engine::Matrix4::Identity(), {}});
        if (name == "Hands" && hands) {
            std::vector<engine::JointPose> pose = model.skeleton.rest;
            if (const engine::AnimationClip* clip = model.FindClip(state)) clip->Sample(0, pose);
            view.meshes.push_back({mesh, engine::Matrix4::Identity(),
                                   engine::JointMatrices(model.skeleton, pose, engine::Matrix4::Identity())});
        }
    }
    std::vector<std::uint8_t> rgba;
    rasterizer.Draw(view, width, height, 2, rgba);
    return rgba;
}
