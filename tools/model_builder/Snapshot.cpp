#include "tools/model_builder/Snapshot.h"

#include "engine/raster/Rasterizer.h"

#include <cmath>
#include <numbers>

std::vector<std::uint8_t> Snapshot::Draw(const engine::Model& model, const std::string& state) const {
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
    engine::View3d view;
    view.width = width;
    view.height = height;
    view.worldToCamera = cameraToWorld.Inverse();
    view.tanHalfFov = std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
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
    engine::Rasterizer rasterizer;
    std::vector<std::uint8_t> rgba;
    rasterizer.Draw(view, width, height, 2, rgba);
    return rgba;
}
