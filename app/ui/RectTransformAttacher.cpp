#include "app/ui/RectTransformAttacher.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void RectTransformAttacher::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_side", _side);
    v.Field("_margin", _margin);
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
}

void RectTransformAttacher::FindRect() { _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform()); }

void RectTransformAttacher::ApplyInEditor() {
    FindRect();
    Update();
}

void RectTransformAttacher::Update() {
    if (!_rectTransform || !_target) return;
    const engine::RectTransform& target = *_target;
    engine::Vec2 position = _rectTransform->AnchoredPosition();
    switch (_side) {
        case AttachSide::Right:
            position.x = target.AnchoredPosition().x + target.SizeDelta().x * target.LocalScale().x + _margin;
            break;
        case AttachSide::Bottom:
            position.y = target.AnchoredPosition().y - target.SizeDelta().y * target.LocalScale().y + _margin;
            break;
        default: engine::Log::Error("Not implemented yet."); return;
    }
    ResponsiveLayout::SetAnchoredPosition(*_rectTransform, position);
}
