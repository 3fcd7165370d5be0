#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera's mapping between world, viewport and screen at one moment. Camera space has x
// to the right, y up and z forward (into the screen); viewport points run 0..1 from the
// lower left corner; screen points are pixels from the lower left. The z of a viewport or
// screen point is the distance in front of the camera along its forward axis.
struct CameraProjection {
    Matrix4 worldToCamera;
    Matrix4 cameraToWorld;
    bool orthographic = true;
    float orthographicSize = 960;  // half the view's height in world units
    float tanHalfFov = 0.577f;     // perspective: tangent of half the vertical field of view
    float aspect = 0.5625f;        // width / height
    Vec2 pixelSize{1080, 1920};

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

// Sees the world through the screen, orthographic or perspective, looking along its
// object's forward axis (+z) with +y up. The camera tagged "MainCamera" is Camera::Main().
//
// While matchCanvas is set (the default), an orthographic camera's size follows the
// primary canvas: half the canvas height, so that at the canvas's centre one world unit
// is one canvas unit and, with the camera at x = y = 0 like the canvas, a world point is
// the canvas point under it. Setting an orthographic size explicitly ends the matching.
class Camera : public Component {
    SORVANE_COMPONENT(Camera)
public:
    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;

    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const;
    void SetOrthographicSize(float size);
    bool MatchCanvas() const { return matchCanvas; }
    void SetMatchCanvas(bool value) { matchCanvas = value; }
    // The vertical field of view in degrees (perspective), kept within 1..179.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Perspective: a viewport narrower than this aspect (width / height) sees as wide as one of
    // this aspect would, its vertical view widened to match; 0 keeps the field of view whatever
    // the viewport's shape. A tall, narrow strip then still shows what stands beside the centre.
    float NarrowestAspect() const { return narrowestAspect; }
    void SetNarrowestAspect(float aspect) { narrowestAspect = std::max(0.0f, aspect); }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float d) { nearClipPlane = d; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float d) { farClipPlane = d; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color c) { backgroundColor = c; }
    // Cameras draw in the order of their depth, each before the canvases of an equal or
    // higher sorting order; a camera other than the main one clears its viewport first.
    float Depth() const { return depth; }
    // The object layers this camera draws (bit n: layer n).
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }
    // The part of the screen it draws to: x, y, width, height as fractions, from the lower left.
    const float* ViewportRect() const { return viewportRect; }
    void SetViewportRect(float x, float y, float width, float height);
    // The viewport in screen pixels: left, top (from the top edge), width, height.
    void ViewportPixels(int (&out)[4]) const;

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    CameraProjection Projection() const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return Projection().WorldToScreenPoint(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return Projection().ScreenToWorldPoint(screen); }
    Vec3 WorldToViewportPoint(Vec3 world) const { return Projection().WorldToViewportPoint(world); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const { return Projection().ViewportToWorldPoint(viewport); }
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;

    // The first active, enabled camera tagged "MainCamera" in the current world (or the
    // given one), or null.
    static Camera* Main();
    static Camera* MainIn(const World& world);

private:
    bool orthographic = true;
    float orthographicSize = 960;
    bool matchCanvas = true;
    float fieldOfView = 60;
    float narrowestAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::Black();
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float viewportRect[4] = {0, 0, 1, 1};
};

}  // namespace engine
