#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// Scales its rectangle uniformly so that one of its sides fits the canvas's side less a
// padding, up to a largest scale: the common part of FitByHeightScaler and FitByWidthScaler.
// Every frame: target = clamp((canvas side - _padding) / own side, 0, _max) and
// f = target / own scale on that axis; unless f is nearly 1 the whole local scale is
// multiplied by f, so the axis becomes the target and the other axes keep their proportion.
// A side or scale of 0 (a quotient that is not finite) skips the frame.
class FitScaler : public engine::Component {
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true, .onePerObject = true}; }
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

    int Padding() const { return _padding; }
    void SetPadding(int padding) { _padding = padding; }

protected:
    enum class Axis { Width = 0, Height = 1 };
    // `paddingAlias`: an older key that scene data may store the padding under, or empty.
    FitScaler(Axis axis, std::string_view paddingAlias) : axis(axis), paddingAlias(paddingAlias) {}

private:
    float Side(engine::Vec2 size) const { return axis == Axis::Width ? size.x : size.y; }
    float Side(engine::Vec3 scale) const { return axis == Axis::Width ? scale.x : scale.y; }

    Axis axis;
    std::string_view paddingAlias;
    int _padding = 200;
    engine::Ref<engine::RectTransform> _canvas;
    float _max = 1;
    engine::Ref<engine::RectTransform> _rectTransform;
};
