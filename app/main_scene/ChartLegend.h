#pragma once
#include "app/main_scene/HoleNumbers.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The key to the hole markers beside the chart (closed, half closed, open) with a button that
// switches the hole numbers on and off; the button looks pressed while they are on. The legend
// gives way while the piano panel is shown, which covers its place.
class ChartLegend : public engine::Component {
    SORVANE_COMPONENT(ChartLegend)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Button> _numbersButton;
    engine::Ref<engine::Image> _numbersBackground;  // shows whether the numbers are on
    engine::Ref<engine::Text> _numbersLabel;
    engine::Ref<HoleNumbers> _numbers;

private:
    void ShowState();
};
