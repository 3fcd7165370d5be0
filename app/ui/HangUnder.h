#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// While `_while` is shown, keeps its rectangle centred under the bottom edge of `_target`,
// `_gap` below it (in its parent's units), every frame, whatever either rectangle's parent,
// place, scale or turn: a button that stands under a picture wherever the layout puts the
// picture. While `_while` is hidden it leaves the rectangle where other rules put it.
class HangUnder : public engine::Component {
    SORVANE_COMPONENT(HangUnder)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void OnEnable() override { Update(); }
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _target;
    engine::Ref<engine::GameObject> _while;
    float _gap = 0;
};
