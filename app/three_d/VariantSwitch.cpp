#include "app/three_d/VariantSwitch.h"

#include "app/init_scene/SceneLoader.h"
#include "app/main_scene/MainSceneController.h"
#include "app/three_d/Manager3dVersion.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace {

// The note shown when the user switched, kept in the world across the reload.
struct KeptNote {
    bool pending = false;
    std::string note;
    int variant = 0;
};

}  // namespace

void VariantSwitch::Fields(engine::FieldVisitor& v) { v.Field("to3D", to3D); }

void VariantSwitch::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnSwitchClick(); });
}

void VariantSwitch::Start() {
    if (engine::World::Current().State<KeptNote>().pending) StartTask(ShowKeptNote());
}

void VariantSwitch::Open(bool to3D) {
    KeptNote& kept = engine::World::Current().State<KeptNote>();
    if (MainSceneController* scene = MainSceneController::Instance(); scene && scene->CurrentNote()) {
        kept = {true, scene->CurrentNote()->name, scene->CurrentVariantIndex()};
    }
    Manager3dVersion::Remember(to3D);
    // Behind the loader's fade when the app started through the init scene.
    engine::World& world = engine::World::Current();
    if (SceneLoader* loader = world.FindObjectOfType<SceneLoader>(); loader && loader->sceneLoaderImage)
        loader->SwitchToScene(Scenes::MainScene, false, FadeTransitionType::InOut);
    else
        world.LoadScene(std::string(SceneName(Scenes::MainScene)));
}

engine::FrameTask VariantSwitch::ShowKeptNote() {
    // The scene shows its first note in its controller's first frame.
    co_await engine::NextFrame{};
    KeptNote& kept = engine::World::Current().State<KeptNote>();
    kept.pending = false;
    MainSceneController* scene = MainSceneController::Instance();
    if (!scene) co_return;
    scene->SetNoteByName(kept.note);
    for (int i = 0; i < kept.variant && scene->CurrentVariantIndex() < kept.variant; ++i) scene->NextVariant();
}
