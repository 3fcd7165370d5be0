/*
 * Converts points between world, viewport and screen for a camera and works out the size and shape
 * of its view. Projection gathers the transform, the view size and the viewport's pixels into a
 * CameraProjection, whose world and viewport conversions pass through camera space and share
 * HalfExtent. Pixel sizes are derived from the current screen at each call, so a projection is a
 * snapshot that does not follow a later move or resize.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/CanvasScaling.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float MIN_DEPTH = 1e-6f;

// Half the view's width and height at a distance in front of the camera.
Vec2 HalfExtent(const CameraProjection& p, float depth) {
    float halfHeight = p.orthographic ? p.orthographicSize : depth * p.tanHalfFov;
    return {halfHeight * p.aspect, halfHeight};
}

}  // namespace

Vec3 CameraProjection::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = worldToCamera.MultiplyPoint(world);
    float depth = c.z;
    // In perspective the view shrinks to nothing at the camera, so a depth near 0 is held off it,
    // on its own side, to keep the divisions finite. The z returned is still the true one.
    if (!orthographic && std::abs(depth) < MIN_DEPTH) depth = depth < 0 ? -MIN_DEPTH : MIN_DEPTH;
    Vec2 half = HalfExtent(*this, depth);
    // With a half height of 960 and an aspect of 0.5625 the half width is 540, so a point 270 to
    // the right lands at 0.5 + 270 / 1080 = 0.75.
    return {0.5f + c.x / (2 * half.x), 0.5f + c.y / (2 * half.y), c.z};
}

Vec3 CameraProjection::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = HalfExtent(*this, viewport.z);
    Vec3 c{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
    return cameraToWorld.MultiplyPoint(c);
}

Vec3 CameraProjection::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

Vec3 CameraProjection::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({screen.x / pixelSize.x, screen.y / pixelSize.y, screen.z});
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("matchCanvas", matchCanvas);
    v.Field("fieldOfView", fieldOfView);
    v.Field("narrowestAspect", narrowestAspect);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
    v.Field("depth", depth);
    v.Field("cullingMask", cullingMask);
    std::vector<float> rect(std::begin(viewportRect), std::end(viewportRect));
    v.Field("viewportRect", rect);
    // The visitor works on a copy, which may come back changed: four numbers pass through the
    // setter's clamping, and a list of any other length leaves the rectangle as it was.
    if (rect.size() == 4) SetViewportRect(rect[0], rect[1], rect[2], rect[3]);
    float aspect = Aspect();
    int pixelWidth = PixelWidth(), pixelHeight = PixelHeight();
    v.Field("aspect", aspect, {.runtime = true});
    v.Field("pixelWidth", pixelWidth, {.runtime = true});
    v.Field("pixelHeight", pixelHeight, {.runtime = true});
}

// Stores the matched size, so that turning matchCanvas off later keeps the last size stored here.
void Camera::LateUpdate() { orthographicSize = OrthographicSize(); }

float Camera::OrthographicSize() const {
    if (!matchCanvas) return orthographicSize;
    World* world = World::CurrentOrNull();
    CanvasScaling scaling = world ? world->State<PrimaryCanvasScaling>().scaling : CanvasScaling{};
    return scaling.CanvasSize(Screen::Size()).y / 2;
}

void Camera::SetOrthographicSize(float size) {
    orthographicSize = size;
    matchCanvas = false;
}

void Camera::SetFieldOfView(float degrees) { fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetViewportRect(float x, float y, float width, float height) {
    viewportRect[0] = std::clamp(x, 0.0f, 1.0f);
    viewportRect[1] = std::clamp(y, 0.0f, 1.0f);
    // Relies on x and y being clamped already: x = 0.75 with a width of 0.5 leaves a width of
    // 0.25, ending at the screen's edge.
    viewportRect[2] = std::clamp(width, 0.0f, 1.0f - viewportRect[0]);
    viewportRect[3] = std::clamp(height, 0.0f, 1.0f - viewportRect[1]);
}

void Camera::ViewportPixels(int (&out)[4]) const {
    auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Rounds the edges and takes sizes from their difference, so viewports that share an edge
    // neither overlap nor leave a gap: halves of a 101 pixel screen are 51 and 50 wide.
    int left = static_cast<int>(std::lround(viewportRect[0] * w));
    int right = static_cast<int>(std::lround((viewportRect[0] + viewportRect[2]) * w));
    int bottom = static_cast<int>(std::lround(viewportRect[1] * h));
    int top = static_cast<int>(std::lround((viewportRect[1] + viewportRect[3]) * h));
    out[0] = left;
    out[1] = Screen::Height() - top;
    out[2] = std::max(0, right - left);
    out[3] = std::max(0, top - bottom);
}

int Camera::PixelWidth() const {
    int r[4];
    ViewportPixels(r);
    // An empty viewport still counts as one pixel, which keeps Aspect and the conversions from
    // dividing by zero.
    return std::max(1, r[2]);
}

int Camera::PixelHeight() const {
    int r[4];
    ViewportPixels(r);
    return std::max(1, r[3]);
}

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

CameraProjection Camera::Projection() const {
    CameraProjection p;
    const Transform* t = GetTransform();
    // Unit scale keeps the object's own scale out of the view, so camera-space z is a distance in
    // world units.
    p.cameraToWorld = Matrix4::TRS(t->Position(), t->Rotation(), {1, 1, 1});
    p.worldToCamera = p.cameraToWorld.Inverse();
    p.orthographic = orthographic;
    p.orthographicSize = OrthographicSize();
    p.aspect = Aspect();
    // Degrees times pi / 360 is half the angle in radians. At 60 degrees the tangent is 0.577; a
    // narrowestAspect of 1 on an aspect of 0.5 doubles it to 1.155, and the half width per unit of
    // depth is again 0.577.
    p.tanHalfFov =
        std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f) * std::max(1.0f, narrowestAspect / p.aspect);
    p.pixelSize = {static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())};
    return p;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    CameraProjection p = Projection();
    Vec3 onNear = p.ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays all run along the forward axis; perspective rays spread from the camera's
    // position through the point on the near plane.
    Vec3 direction = orthographic ? p.cameraToWorld.MultiplyVector({0, 0, 1}) : onNear - p.cameraToWorld.Translation();
    return {onNear, direction.Normalized()};
}

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    return world ? MainIn(*world) : nullptr;
}

Camera* Camera::MainIn(const World& world) {
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->Enabled() && c->GetGameObject()->CompareTag(MAIN_CAMERA_TAG)) return c;
    return nullptr;
}

}  // namespace engine
