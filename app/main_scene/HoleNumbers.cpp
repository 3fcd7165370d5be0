#include "app/main_scene/HoleNumbers.h"

#include <string>

#include "app/main_scene/OutputController.h"
#include "app/three_d/HoleNumberPlace.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float LABEL_SIZE = 56;
constexpr float GAP = 6;

// The world box of a rectangle: its centre and half its width, whatever its rotation.
void WorldBox(const engine::RectTransform& rect, engine::Vec3& centre, float& halfWidth) {
    engine::Vec3 c[4];
    rect.GetWorldCorners(c);
    float left = c[0].x, right = c[0].x;
    for (const engine::Vec3& p : c) left = std::min(left, p.x), right = std::max(right, p.x);
    centre = (c[0] + c[2]) * 0.5f;
    halfWidth = (right - left) * 0.5f;
}

}  // namespace

void HoleNumbers::Fields(engine::FieldVisitor& v) {
    v.Field("_layer", _layer);
    v.Field("_fontSize", _fontSize);
    v.Field("_color", _color);
}

void HoleNumbers::SetShown(bool value) {
    if (_layer) _layer->SetActive(value);
}

engine::Text* HoleNumbers::Label(size_t index) {
    while (labels.size() <= index) {
        engine::GameObject* o =
            engine::World::Current().CreateObject("Number" + std::to_string(labels.size()), _layer.Get());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({LABEL_SIZE, LABEL_SIZE});
        auto* text = o->AddComponent<engine::Text>();
        text->SetText(std::to_string(labels.size()));
        text->SetFontSize(_fontSize);
        text->SetBold(true);
        text->SetWrap(false);
        text->SetColor(_color);
        labels.emplace_back(text);
    }
    return labels[index].Get();
}

void HoleNumbers::LateUpdate() {
    if (!Shown()) return;
    const OutputController* output = OutputController::Instance();
    const auto& holes = output ? output->holes : std::vector<engine::Ref<engine::GameObject>>{};
    for (size_t i = 0; i < holes.size() || i < labels.size(); ++i) {
        engine::GameObject* hole = i < holes.size() ? holes[i].Get() : nullptr;
        bool visible = hole && hole->ActiveInHierarchy();
        if (!visible && i >= labels.size()) continue;
        engine::Text* label = Label(i);
        if (visible) visible = Place(i, *hole);
        label->GetGameObject()->SetActive(visible);
    }
}

bool HoleNumbers::Place(size_t index, engine::GameObject& hole) {
    auto* rect = dynamic_cast<engine::RectTransform*>(hole.GetTransform());
    if (!rect) return PlaceBeside3dHole(index, hole);
    const OutputController* output = OutputController::Instance();
    auto* flute = output && output->rectFlute ? output->rectFlute.Get() : nullptr;
    if (!flute) return true;
    engine::Vec3 centre, axis;
    float halfWidth = 0, pictureHalf = 0;
    WorldBox(*rect, centre, halfWidth);
    WorldBox(*flute, axis, pictureHalf);
    // The thumb hole sits left of the body: its number goes further left; the others right.
    const float side = centre.x < axis.x - pictureHalf * 0.3f ? -1.0f : 1.0f;
    const float offset = halfWidth + GAP + LABEL_SIZE * 0.5f;
    labels[index]->GetTransform()->SetPosition({centre.x + side * offset, centre.y, centre.z});
    return true;
}

bool HoleNumbers::PlaceBeside3dHole(size_t index, const engine::GameObject& hole) {
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    auto place = canvas ? HoleNumberPlace(hole, *canvas, GAP + LABEL_SIZE * 0.5f) : std::nullopt;
    if (place) labels[index]->GetTransform()->SetPosition(*place);
    return place.has_value();
}
