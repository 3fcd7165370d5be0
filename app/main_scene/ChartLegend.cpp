#include "app/main_scene/ChartLegend.h"

#include "app/main_scene/OutputController.h"
#include "engine/scene/FieldVisitor.h"

void ChartLegend::Fields(engine::FieldVisitor& v) {
    v.Field("_panel", _panel);
    v.Field("_numbersButton", _numbersButton);
    v.Field("_numbers", _numbers);
    v.Field("_noChartMessage", _noChartMessage);
}

void ChartLegend::Awake() {
    if (_numbersButton)
        _numbersButton->onClick.AddListener([this] {
            if (_numbers) _numbers->SetShown(!_numbers->Shown());
        });
}

void ChartLegend::LateUpdate() {
    const OutputController* output = OutputController::Instance();
    bool noChart = _noChartMessage && _noChartMessage->ActiveInHierarchy();
    if (_panel) _panel->SetActive(!noChart && !(output && output->IsPianoShown()));
}
