#include "app/init_scene/Initializer.h"

#include "app/common/FunctionsLibrary.h"
#include "app/common/ResourcesLoader.h"
#include "app/init_scene/AudioController.h"
#include "app/init_scene/SceneLoader.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldVisitor.h"

void Initializer::Fields(engine::FieldVisitor& v) { v.Field("disableScreenSleep", disableScreenSleep); }

void Initializer::Awake() {
    if (engine::Platform* platform = engine::Platform::Current(); disableScreenSleep && platform)
        platform->SetSleepTimeout(engine::Platform::NEVER_SLEEP);
    InitializeSingletons();
    // The main scene's first frame needs the chart documents: they are read during the wait.
    ResourcesLoader::ReadAhead();
    StartTask(FunctionsLibrary::CallWithDelay(
        [] {
            if (SceneLoader* loader = SceneLoader::Instance())
                loader->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
        },
        MAIN_SCENE_DELAY));
}

void Initializer::InitializeSingletons() {
    if (AudioController* audio = AudioController::Instance()) audio->Init();
}
