#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// One mesh placed in the world: rigid meshes by their object's matrix, skinned ones by a
// matrix per joint (the joint's world matrix times its inverse bind matrix).
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 world;
    std::vector<Matrix4> joints;  // empty: rigid
    bool operator==(const MeshDraw&) const = default;
};

// The lights of a 3D view, fixed to the camera so that every viewpoint is lit alike:
// directions in camera space (x right, y up, z forward), pointing towards the light.
struct Lighting {
    Vec3 keyDirection = Vec3{-0.45f, 0.6f, -0.66f}.Normalized();  // above, left, in front
    Color key{1.0f, 0.9f, 0.76f};                                 // warm
    Vec3 fillDirection = Vec3{0.7f, 0.05f, -0.7f}.Normalized();   // the other side, level
    Color fill{0.3f, 0.34f, 0.42f};                               // cool, weaker
    Color skyAmbient{0.3f, 0.3f, 0.33f};                          // soft ambient from above...
    Color groundAmbient{0.14f, 0.12f, 0.11f};                     // ...and from below
    bool operator==(const Lighting&) const = default;
};

// What a camera sees in 3D, as one draw-list command: where on the screen, through which
// projection, which meshes where. Backends draw it with a depth buffer (the engine's own
// rasterizer, or a GPU); two equal views draw the same pixels.
struct View3d {
    // The viewport in screen pixels, origin at the top left.
    int x = 0, y = 0, width = 0, height = 0;
    Matrix4 worldToCamera;
    bool orthographic = false;
    float orthographicSize = 1;  // half the view's height in world units
    float tanHalfFov = 0.577f;   // perspective: tangent of half the vertical field of view
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color background = Color::Black();  // alpha 0 leaves what is below the view
    Lighting lighting;
    std::vector<MeshDraw> meshes;
    bool operator==(const View3d&) const = default;
};

}  // namespace engine
