#include "app/main_scene/ChartLegend.h"

#include "app/main_scene/OutputController.h"
#include "engine/scene/FieldVisitor.h"

namespace {
// On: the primary accent with surface-coloured text; off: the plain light button with ink.
constexpr engine::Color ON{0.180f, 0.490f, 0.420f, 1};
constexpr engine::Color OFF{1, 1, 1, 1};
constexpr engine::Color SURFACE{1.0f, 0.988f, 0.965f, 1};
constexpr engine::Color INK{0.169f, 0.165f, 0.2f, 1};
}  // namespace

void ChartLegend::Fields(engine::FieldVisitor& v) {
    v.Field("_panel", _panel);
    v.Field("_numbersButton", _numbersButton);
    v.Field("_numbersBackground", _numbersBackground);
    v.Field("_numbersLabel", _numbersLabel);
    v.Field("_numbers", _numbers);
}

void ChartLegend::Awake() {
    if (_numbersButton)
        _numbersButton->onClick.AddListener([this] {
            if (_numbers) _numbers->SetShown(!_numbers->Shown());
            ShowState();
        });
    ShowState();
}

void ChartLegend::ShowState() {
    bool on = _numbers && _numbers->Shown();
    if (_numbersBackground) _numbersBackground->SetColor(on ? ON : OFF);
    if (_numbersLabel) _numbersLabel->SetColor(on ? SURFACE : INK);
}

void ChartLegend::LateUpdate() {
    const OutputController* output = OutputController::Instance();
    if (_panel) _panel->SetActive(!(output && output->IsPianoShown()));
}
