#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/mesh/Model.h"
#include "engine/raster/Rasterizer.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture of a model (engine space, as loaded) drawn by the engine's rasterizer: its body,
// and its hands in the pose of one of its states, seen from an eye looking at a target.
struct Snapshot {
    engine::Vec3 eye, target;
    float fieldOfView = 30;  // vertical, degrees
    int width = 540, height = 960;
    engine::Color background{0.95f, 0.93f, 0.9f, 1};
    bool hands = true;

    std::vector<std::uint8_t> Draw(const engine::Model& model, const std::string& state) const;
    // The same with a rasterizer kept by the caller for many pictures.
    std::vector<std::uint8_t> Draw(const engine::Model& model, const std::string& state,
                                   engine::Rasterizer& rasterizer) const;

    // Where a point of the world lands in the picture, in pixels from its top left corner.
    engine::Vec2 PixelOf(engine::Vec3 world) const;
    // How many pixels a length of the world measures at the distance of `world`, across the view.
    float PixelsPerMetreAt(engine::Vec3 world) const;

private:
    engine::Matrix4 WorldToCamera() const;
};
