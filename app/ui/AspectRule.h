#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// The common part of the layout rules that follow the screen's aspect (width / height of the
// main camera) on their own rectangle: both are found at creation, the rule applies when the
// component is enabled and every frame, and skips a frame without either.
class AspectRule : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

protected:
    // `rectField`: the name the rule's own rectangle has in dumps.
    explicit AspectRule(std::string_view rectField = "_rectTransform") : rectField(rectField) {}
    // The rectangle and the camera as found at creation, for the dump.
    void VisitFound(engine::FieldVisitor& v);
    // What the rule keeps of its rectangle at creation (a normal position or scale).
    virtual void Capture(engine::RectTransform& /*rect*/) {}
    // The rule for one frame, on the aspect read now.
    virtual void Apply(engine::RectTransform& rect, float aspect) = 0;

private:
    std::string_view rectField;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Camera> camera;
};
