#include "app/ui/SafeAreaFitter.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

void SafeAreaFitter::Fields(engine::FieldVisitor& v) {
    v.Field("_left", _left);
    v.Field("_top", _top);
    v.Field("_right", _right);
    v.Field("_bottom", _bottom);
    v.Field("_canvas", _canvas);
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
}

void SafeAreaFitter::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!_canvas) _canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (!_rectTransform) return;
    _rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _rectTransform->SetPivot({0.5f, 0.5f});
    Update();
}

void SafeAreaFitter::Update() {
    if (!_rectTransform || !_canvas) return;
    const float units = _canvas->ScaleFactor();
    const engine::Platform::Insets insets = engine::Screen::SafeAreaInsets();
    auto clear = [units](bool keep, int pixels) { return keep ? static_cast<float>(pixels) / units : 0.0f; };
    const float left = clear(_left, insets.left), right = clear(_right, insets.right);
    const float top = clear(_top, insets.top), bottom = clear(_bottom, insets.bottom);
    ResponsiveLayout::SetSizeDelta(*_rectTransform, _canvas->CanvasSize() - engine::Vec2{left + right, top + bottom});
    ResponsiveLayout::SetAnchoredPosition(*_rectTransform, {(left - right) / 2, (bottom - top) / 2});
}
