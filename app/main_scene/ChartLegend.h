#pragma once
#include "app/main_scene/HoleNumbers.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

// The key to the hole markers beside the chart (closed, half closed, open) with a button that
// switches the hole numbers on and off (the button shows that they are on as a tab shows its
// open page, TabHighlight). The legend gives way while the piano panel is shown, which covers
// its place, and while `_noChartMessage` (the chart could not be loaded) is shown.
class ChartLegend : public engine::Component {
    SORVANE_COMPONENT(ChartLegend)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Button> _numbersButton;
    engine::Ref<HoleNumbers> _numbers;
    engine::Ref<engine::GameObject> _noChartMessage;
};
