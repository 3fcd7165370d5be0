#include "app/main_scene/HouseAdLinks.h"

#include <string>

#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/OutputController.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr std::string_view SCHEME = "sorvane://";

// Switches on the list entry named `name` in a picker list.
bool ChooseEntry(engine::RectTransform* list, std::string_view name) {
    engine::GameObject* entry = list ? list->GetGameObject()->FindChild(name) : nullptr;
    auto* toggle = entry ? entry->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) return false;
    toggle->SetIsOn(true);
    return true;
}

}  // namespace

namespace HouseAdLinks {

bool Open(std::string_view link) {
    if (!link.starts_with(SCHEME)) return false;
    std::string_view target = link.substr(SCHEME.size());
    // Found, not made: a link opened before the main scene is there does nothing.
    auto* controller = engine::World::Current().FindObjectOfType<MainSceneController>();
    if (!controller) return false;
    if (target == "piano") {
        auto* output = controller->GetComponent<OutputController>();
        if (!output) return false;
        if (!output->IsPianoShown()) output->ShowHidePiano();
        return true;
    }
    if (target.starts_with("instrument/"))
        return ChooseEntry(controller->flutesFingeringListParent.Get(), target.substr(11));
    if (target.starts_with("naming/")) return ChooseEntry(controller->namingListParent.Get(), target.substr(7));
    return false;
}

}  // namespace HouseAdLinks
