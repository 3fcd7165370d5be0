#include "app/chart_views/SelectedChart.h"

#include "app/main_scene/MainSceneController.h"

SelectedChart SelectedChart::Current() {
    SelectedChart chart;
    const MainSceneController* scene = MainSceneController::Instance();
    if (!scene) return chart;
    const std::string flute = scene->CurrentFluteName(), convention = scene->CurrentNamingConvention();
    for (const Flute& f : scene->Flutes())
        if (f.name == flute) chart.flute = &f;
    for (const NamingConventionProperty& c : scene->NamingProperties())
        if (c.name == convention) chart.convention = &c;
    return chart;
}
