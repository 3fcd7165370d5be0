#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "app/common/Extensions.h"
#include "app/common/Singleton.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The app's scenes; a scene is loaded by the name of its value.
enum class Scenes : int32_t {
    InitScene = 0,
    MainScene = 1,
};

template <>
constexpr auto EnumNames<Scenes>() {
    return std::to_array<EnumName<Scenes>>({{Scenes::InitScene, "InitScene"}, {Scenes::MainScene, "MainScene"}});
}

// How the overlay hides a scene switch: at its start, and at its end.
enum class FadeTransitionType : int32_t {
    None = 0,   // the overlay is not touched
    InOut = 1,  // fades to opaque, then back to transparent, each over half of fadeDuration
    In = 2,     // fades to opaque; becomes transparent at once at the end
    Out = 3,    // becomes opaque at once; fades to transparent at the end
};

// Switches the app from one scene to another, directly or by loading the new scene in the
// background, optionally behind a full-screen overlay whose alpha it fades (its red, green
// and blue stay as the scene set them). It lives on an object that survives scene changes,
// so its transition and fade tasks go on across the switch.
class SceneLoader : public Singleton<SceneLoader> {
    SORVANE_COMPONENT(SceneLoader)
public:
    void Fields(engine::FieldVisitor& v) override;

    // Starts a transition task on the loader; its first step (the opening fade) runs at
    // once. Each call starts its own transition, whatever is already under way.
    void SwitchToScene(Scenes sceneKey, bool loadAcync = false,
                       FadeTransitionType fadeTransitionType = FadeTransitionType::InOut);
    // The value named by the active scene's name, letter case ignored; a scene of another
    // name throws std::invalid_argument.
    Scenes GetCurrentScene() const;

    // The full-screen overlay; must be set for any fade type but None.
    engine::Ref<engine::Image> sceneLoaderImage;
    // Seconds of both fades of an InOut switch together; each fade takes half of it.
    float fadeDuration = 0;

private:
    engine::FrameTask ScenesTransitionCoroutine(Scenes scene, bool loadAcync, FadeTransitionType fadeTransitionType);
    // The overlay's alpha to `toValue` over `duration` seconds of game time.
    engine::FrameTask Fade(engine::Ref<engine::Image> overlay, float toValue, float duration);
    void StartClosingFade(FadeTransitionType fadeTransitionType);
};

// The scene name of a Scenes value ("MainScene").
std::string_view SceneName(Scenes scene);
