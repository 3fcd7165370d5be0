#include "app/init_scene/SceneLoader.h"

#include <memory>
#include <string>

#include "app/common/FunctionsLibrary.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/World.h"

using engine::FrameTask;

std::string_view SceneName(Scenes scene) {
    for (const auto& entry : EnumNames<Scenes>())
        if (entry.value == scene) return entry.name;
    return {};
}

void SceneLoader::Fields(engine::FieldVisitor& v) {
    v.Field("sceneLoaderImage", sceneLoaderImage);
    v.Field("fadeDuration", fadeDuration);
}

void SceneLoader::SwitchToScene(Scenes sceneKey, bool loadAcync, FadeTransitionType fadeTransitionType) {
    StartTask(ScenesTransitionCoroutine(sceneKey, loadAcync, fadeTransitionType));
}

Scenes SceneLoader::GetCurrentScene() const {
    return Extensions::ToEnum<Scenes>(engine::World::Current().ActiveScene().Name());
}

FrameTask SceneLoader::ScenesTransitionCoroutine(Scenes scene, bool loadAcync, FadeTransitionType fadeTransitionType) {
    const float half = fadeDuration * 0.5f;
    engine::TaskHandle opening;
    if (fadeTransitionType == FadeTransitionType::InOut || fadeTransitionType == FadeTransitionType::In) {
        opening = StartTask(Fade(sceneLoaderImage, 1, half));
        if (loadAcync) co_await engine::WaitSeconds{half};
    } else if (fadeTransitionType == FadeTransitionType::Out) {
        opening = StartTask(Fade(sceneLoaderImage, 1, 0));
    }
    co_await engine::NextFrame{};

    std::string name(SceneName(scene));
    if (!loadAcync) {
        // A direct load does not wait for the opening fade. Were it left running, it would
        // go on raising the alpha under the closing fade (with In, to an opaque overlay that
        // hides the new scene for good), so the closing fade takes over from it.
        opening.Stop();
        StartClosingFade(fadeTransitionType);
        engine::World::Current().LoadScene(name);
        co_return;
    }
    std::shared_ptr<engine::SceneLoadOperation> load = engine::World::Current().LoadSceneAsync(name);
    load->allowSceneActivation = false;
    while (!load->IsDone()) {
        if (load->Progress() == engine::SceneLoadOperation::READY_PROGRESS) load->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
    StartClosingFade(fadeTransitionType);
    load.reset();
}

void SceneLoader::StartClosingFade(FadeTransitionType fadeTransitionType) {
    const float half = fadeDuration * 0.5f;
    if (fadeTransitionType == FadeTransitionType::InOut || fadeTransitionType == FadeTransitionType::Out)
        StartTask(Fade(sceneLoaderImage, 0, half));
    else if (fadeTransitionType == FadeTransitionType::In)
        StartTask(Fade(sceneLoaderImage, 0, 0));
}

FrameTask SceneLoader::Fade(engine::Ref<engine::Image> overlay, float toValue, float duration) {
    // The library's colour fade follows the same step rule; only its argument order differs.
    return FunctionsLibrary::Fade(overlay, duration, toValue);
}
