#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

// The hole numbers of the fingering strings (0 to 7 on a recorder, 0 to 5 on the whistle),
// written upright beside the hole markers of the instrument shown, in either display mode.
// Off until switched on (the chart legend's button); while on, the labels' layer (`_layer`, a
// child shown exactly while the numbers are on) has a label beside each marker of the note
// display's holes, following it every frame, on the side away from the instrument's axis; in
// the 3D variant beside each hole of the 3D model that faces its camera.
class HoleNumbers : public engine::Component {
    SORVANE_COMPONENT(HoleNumbers)
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    bool Shown() const { return _layer && _layer->ActiveSelf(); }
    void SetShown(bool value);

    engine::Ref<engine::GameObject> _layer;
    float _fontSize = 34;
    engine::Color _color{0.169f, 0.165f, 0.2f, 1};

private:
    engine::Text* Label(size_t index);
    // Whether the number shows: a 3D hole facing away or out of sight has none.
    bool Place(size_t index, engine::GameObject& hole);
    bool PlaceBeside3dHole(size_t index, const engine::GameObject& hole);

    std::vector<engine::Ref<engine::Text>> labels;
};
