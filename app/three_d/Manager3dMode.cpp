#include "app/three_d/Manager3dMode.h"

#include <algorithm>

#include "app/main_scene/OutputController.h"
#include "app/three_d/ControlCamera.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace {

// The photo button waits under the hidden piano panel: found by name wherever it is.
engine::GameObject* FindEvenUnderHidden(const engine::World& world, const std::string& name) {
    engine::GameObject* found = nullptr;
    world.ForEachObject([&](engine::GameObject& o) {
        if (!found && o.Name() == name) found = &o;
    });
    return found;
}

}  // namespace

void Instrument3d::Fields(engine::FieldVisitor& v) {
    v.Field("fluteName", fluteName);
    v.Field("model", model);
    v.Field("animator", animator);
    v.Field("hands", hands);
    v.Field("holes", holes);
    v.Field("viewpoints", viewpoints);
}

void PianoPlay3d::Fields(engine::FieldVisitor& v) {
    v.Field("rule", rule);
    v.Field("under", under);
    v.Field("untilAspect", untilAspect);
}

void Manager3dMode::Fields(engine::FieldVisitor& v) {
    v.Field("holes", holes);
    v.Field("_animator", _animator);
    v.Field("handsMesh", handsMesh);
    v.Field("instruments", instruments);
    v.Field("pianoPlay", pianoPlay);
    v.Field("button3DMode", button3DMode, {.runtime = true});
    v.Field("buttonPanorama", buttonPanorama, {.runtime = true});
    v.Field("numMod", numMod, {.runtime = true});
    v.Field("controlCamera", controlCamera, {.runtime = true});
}

void Manager3dMode::OnEnable() {
    instance = engine::Ref<Manager3dMode>(this);
    Create3dMode();
}

void Manager3dMode::Create3dMode() {
    engine::World* world = engine::World::CurrentOrNull();
    engine::ResourceStore* store = engine::ResourceStore::Current();
    if (!world) return;
    auto panorama = store ? store->Load<engine::Template>("Templates/ButtonPanorama") : nullptr;
    engine::GameObject* canvas = world->Find("Canvas");
    if (panorama && canvas) {
        engine::GameObject* button = world->Instantiate(*panorama, canvas);
        buttonPanorama = engine::Ref<engine::Button>(button->GetComponent<engine::Button>());
        if (buttonPanorama) buttonPanorama->onClick.AddListener([this] { OnClickPanorama(); });
        button->SetSiblingIndex(0);
    }
    if (engine::GameObject* button = world->Find("Btn3Dmode")) {
        button3DMode = engine::Ref<engine::Button>(button->GetComponent<engine::Button>());
        if (button3DMode) button3DMode->onClick.AddListener([this] { OnButton3dMode(); });
    }
    auto cameras = world->FindObjectsOfType<ControlCamera>();
    controlCamera = engine::Ref<ControlCamera>(cameras.empty() ? nullptr : cameras.front());
    std::vector<engine::GameObject*> hidden;
    for (const char* name : {"BtnFlute", "BtnImgPhoto", "BackgroundLeft"})
        if (engine::GameObject* o = FindEvenUnderHidden(*world, name)) {
            o->SetActive(false);
            hidden.push_back(o);
        }
    // The piano panel brings back what it hid when it closes; what the 3D view replaces stays hidden.
    for (OutputController* output : world->FindObjectsOfType<OutputController>(true))
        std::erase_if(output->toDisablePianoObjects, [&](const engine::Ref<engine::GameObject>& o) {
            return std::find(hidden.begin(), hidden.end(), o.Get()) != hidden.end();
        });
    if (pianoPlay.rule) pianoPlay.rule->HangFrom(pianoPlay.under.Get(), pianoPlay.untilAspect);
    ReplaceDisplayHoles();
}

void Manager3dMode::ReplaceDisplayHoles() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    for (OutputController* output : world->FindObjectsOfType<OutputController>(true)) output->holes = holes;
}

void Manager3dMode::PlayNote(const std::string& nameNote) {
    if (!_animator) return;
    _animator->Play(nameNote.empty() ? "None" : nameNote);
}

void Manager3dMode::OnClickPanorama() {
    if (controlCamera) controlCamera->ClickOnPannelPanorama();
}

void Manager3dMode::OnButton3dMode() {
    ++numMod;
    engine::Log::Info(handsMesh ? handsMesh->Name() : std::string("(no hands)"));
    bool shown = true;
    if (numMod == 0) {
        shown = true;
    } else if (numMod == 1) {
        shown = false;
        numMod = -1;
    } else {
        numMod = -1;
    }
    if (handsMesh) handsMesh->SetEnabled(shown);
}

void Manager3dMode::ShowInstrument(const std::string& fluteName) {
    if (instruments.empty()) return;
    auto match = std::find_if(instruments.begin(), instruments.end(),
                              [&](const Instrument3d& i) { return i.fluteName == fluteName; });
    if (match == instruments.end()) match = instruments.begin();
    for (auto& i : instruments)
        if (i.model) i.model->SetActive(i.model == match->model);
    holes = match->holes;
    _animator = match->animator;
    bool shown = !handsMesh || handsMesh->Enabled();
    handsMesh = match->hands;
    if (handsMesh) handsMesh->SetEnabled(shown);
    if (controlCamera) controlCamera->UseViewpoints(match->viewpoints);
    ReplaceDisplayHoles();
}
