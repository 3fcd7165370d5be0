#include "app/three_d/TouchCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float DEGREES_PER_RADIAN_INVERSE = 0.0174532924f;  // pi / 180 in single precision

}  // namespace

void TouchCamera::Fields(engine::FieldVisitor& v) {
    // The dump lists the recorded positions, absent ones left out.
    std::vector<engine::Vec2> recorded;
    for (const auto& p : oldTouchPositions)
        if (p) recorded.push_back(*p);
    v.Field("oldTouchPositions", recorded, {.runtime = true});
    v.Field("oldTouchVector", oldTouchVector, {.runtime = true});
    v.Field("oldTouchDistance", oldTouchDistance, {.runtime = true});
}

void TouchCamera::Awake() { myCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>()); }

void TouchCamera::Update() {
    namespace Input = engine::Input;
    int n = Input::TouchCount();
    if (n == 0) {
        oldTouchPositions = {std::nullopt, std::nullopt};
    } else if (n == 1) {
        engine::Vec2 p = Input::GetTouch(0).position;
        if (!oldTouchPositions[0] || oldTouchPositions[1]) {
            oldTouchPositions = {p, std::nullopt};
        } else {
            Drag(p);
        }
    } else {
        engine::Vec2 q0 = Input::GetTouch(0).position, q1 = Input::GetTouch(1).position;
        if (!oldTouchPositions[1] || oldTouchDistance == 0 || (q0 - q1).Length() == 0) {
            oldTouchPositions = {q0, q1};
            oldTouchVector = q0 - q1;
            oldTouchDistance = oldTouchVector.Length();
        } else {
            Pinch(q0, q1);
        }
    }
}

void TouchCamera::Move(engine::Vec2 local) {
    engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + t->Rotation() * engine::Vec3{local.x, local.y, 0});
}

void TouchCamera::Drag(engine::Vec2 p) {
    if (!myCamera) return;
    float scale = myCamera->OrthographicSize() / static_cast<float>(myCamera->PixelHeight()) * 2;
    Move((*oldTouchPositions[0] - p) * scale);
    oldTouchPositions[0] = p;
}

void TouchCamera::Pinch(engine::Vec2 q0, engine::Vec2 q1) {
    if (!myCamera) return;
    engine::Vec2 size{static_cast<float>(myCamera->PixelWidth()), static_cast<float>(myCamera->PixelHeight())};
    engine::Vec2 v = q0 - q1;
    float length = v.Length();
    float before = myCamera->OrthographicSize();
    Move((*oldTouchPositions[0] + *oldTouchPositions[1] - size) * before / size.y);
    float c = std::clamp((oldTouchVector.y * v.x - oldTouchVector.x * v.y) / oldTouchDistance / length, -1.0f, 1.0f);
    float degrees = std::asin(c) / DEGREES_PER_RADIAN_INVERSE;
    engine::Transform* t = GetTransform();
    t->SetLocalRotation(t->LocalRotation() * engine::Quat::AngleAxis(degrees, {0, 0, 1}));
    myCamera->SetOrthographicSize(before * oldTouchDistance / length);
    float after = myCamera->OrthographicSize();
    Move(-((q0 + q1 - size) * after / size.y));
    oldTouchPositions = {q0, q1};
    oldTouchVector = v;
    oldTouchDistance = length;
}
