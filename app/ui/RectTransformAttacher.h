#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

enum class AttachSide : int32_t { Right = 0, Bottom = 1 };

// Keeps its rectangle against an edge of another one, every frame, by anchored positions
// (so both should share their anchoring): `Right` puts its x at the target's right edge
// (target x + target width * target scale x), `Bottom` its y at the target's bottom edge
// (target y - target height * target scale y); the margin is added on both sides.
class RectTransformAttacher : public engine::Component {
    SORVANE_COMPONENT(RectTransformAttacher)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void Awake() override { FindRect(); }
    void OnEnable() override { Update(); }
    void Update() override;

    float Margin() const { return _margin; }
    void SetMargin(float margin) { _margin = margin; }
    // The scene author's "Apply now": the creation-time lookup and one update at once, so
    // that the result shows while the scene is being edited.
    void ApplyInEditor();

private:
    void FindRect();

    engine::Ref<engine::RectTransform> _target;
    AttachSide _side = AttachSide::Right;
    float _margin = 0;
    engine::Ref<engine::RectTransform> _rectTransform;
};
