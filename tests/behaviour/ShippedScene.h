#pragma once
// The main scene that ships (assets/Scenes/MainScene.json with its templates) in the headless
// rig, on a screen of a chosen size and safe area, in a chosen language; and boxes of its
// rectangles on the canvas plane.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "MainSceneFixture.h"
#include "engine/scene/RectTransform.h"
#include "sdk/localization/Localization.h"

namespace shipped {

// A rectangle on the canvas plane, in world (canvas) units.
struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

inline Box WorldBox(const engine::RectTransform& rect) {
    engine::Vec3 c[4];
    rect.GetWorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec3& p : c) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
    }
    return b;
}

inline bool Overlap(const Box& a, const Box& b) {
    const float touch = 0.5f;  // boxes that share an edge do not overlap
    return a.left < b.right - touch && b.left < a.right - touch && a.bottom < b.top - touch && b.bottom < a.top - touch;
}

inline engine::RectTransform& RectOf(engine::GameObject& o) {
    return *dynamic_cast<engine::RectTransform*>(o.GetTransform());
}

struct Screen {
    int width = 1080;
    int height = 1920;
    engine::Platform::Insets safeArea;
};

// The rig with the shipped assets in place of its fixture's and a language's phrases, started on a
// screen and run for its first frame.
inline std::unique_ptr<mainscene::MainSceneRig> ShippedRig(Screen screen = {},
                                                           const std::string& language = "English") {
    namespace fs = std::filesystem;
    auto rig = std::make_unique<mainscene::MainSceneRig>();
    // Linked in place of the fixture's folders: rigs are made by the dozen, and copies of the
    // pictures cost much more than links.
    for (const char* folder : {"Scenes", "Templates", "Json", "Sprites", "Localization", "FlutePhotos"}) {
        fs::remove_all(rig->AssetsRoot() / folder);
        fs::create_directory_symlink(fs::path(SORVANE_ASSETS) / folder, rig->AssetsRoot() / folder);
    }
    std::map<std::string, std::string, std::less<>> phrases;
    engine::Json table =
        engine::Json::parse(std::ifstream(fs::path(SORVANE_ASSETS) / ("Localization/" + language + ".json")));
    for (auto& [phrase, text] : table.items()) phrases[phrase] = text.get<std::string>();
    Localization::SetTable(language, std::move(phrases));
    rig->platform.SetScreenSize(screen.width, screen.height);
    rig->platform.SetSafeAreaInsets(screen.safeArea);
    rig->StartScene();
    rig->Frame();
    return rig;
}

}  // namespace shipped
