// The 3D view of the shipped main scene drawn as the SDL backend draws it (the engine's own
// rasterizer, the built models, the hands posed in the note's fingering), compared with
// reference pictures in tests/fixtures/render/three_d/ within a small tolerance. A change that
// moves the camera, the hands, the materials or the light shows here as a picture that differs;
// when the change is meant, SORVANE_UPDATE_RENDER_FIXTURES=1 writes the new references, which
// are then looked at before they are committed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "PictureCompare.h"
#include "app/three_d/Manager3dMode.h"
#include "engine/raster/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawListBuilder.h"

namespace {

using mainscene::MainSceneRig;

const std::filesystem::path REFERENCES = std::filesystem::path(SORVANE_FIXTURES) / "render" / "three_d";
constexpr const char* PANORAMA = "Canvas/ButtonPanorama";
constexpr const char* HANDS_BUTTON = "Canvas/View3D/Btn3Dmode";
// A channel may differ by this much (another compiler's rounding of the 2D art's SVGs does
// not reach the 3D view; the view's own pixels are exact): on at most this share of pixels.
constexpr int CHANNEL_TOLERANCE = 24;
constexpr double MISMATCH_SHARE = 0.01;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture DrawView(MainSceneRig& rig) {
    engine::DrawList list = engine::DrawListBuilder::Build(rig.world);
    for (const engine::DrawCommand& c : list.commands) {
        if (c.kind != engine::DrawCommand::Kind::View3d || !c.view3d) continue;
        const engine::View3d& view = *c.view3d;
        Picture picture{view.width, view.height, {}};
        engine::Rasterizer rasterizer(2);
        rasterizer.Draw(view, view.width, view.height, engine::Rasterizer::SamplesPerSide(view.width, view.height),
                        picture.rgba);
        return picture;
    }
    return {};
}

void SavePng(const Picture& picture, const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    ASSERT_TRUE(surface && IMG_SavePNG(surface.get(), file.string().c_str()) == 0) << file << ": " << IMG_GetError();
}

struct Case {
    const char* name;
    const char* flute;
    const char* note;         // empty: the instrument's first note
    const char* state;        // the fingering the hands must be in
    int panoramaPresses = 0;  // 0: viewpoint I
    bool handsHidden = false;
};

const Case CASES[] = {
    {"soprano_front_half_hole", "SopranoBaroque", "C#5", "0 1 2 3 4 5 6 7h"},
    {"soprano_back_thumb", "SopranoBaroque", "", "0 2", 1},
    {"soprano_hands_hidden", "SopranoBaroque", "", "0 2", 0, true},
    {"whistle_front", "TinWhistleD", "", "1 2 3 4 5"},
};

TEST(ThreeDScreenshotTest, TheViewMatchesItsReferencePictures) {
    const bool update = std::getenv("SORVANE_UPDATE_RENDER_FIXTURES") != nullptr;
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        auto rig = mainscene::ShippedRig(mainscene::Shipped{.width = 540, .height = 960, .variant3d = true});
        rig->Controller().SetFluteByName(c.flute, false);
        if (*c.note) rig->Controller().SetNoteByName(c.note);
        for (int i = 0; i < c.panoramaPresses; ++i) rig->Tap(PANORAMA);
        if (c.handsHidden) rig->Tap(HANDS_BUTTON);
        rig->Frame(MainSceneRig::Frames(0.5));  // longer than the fingers' move into the pose
        Manager3dMode* manager = Manager3dMode::Instance();
        ASSERT_TRUE(manager && manager->_animator);
        ASSERT_EQ(manager->_animator->State(), c.state);

        Picture actual = DrawView(*rig);
        ASSERT_GT(actual.width, 100);
        ASSERT_GT(actual.height, 400);
        const std::filesystem::path reference = REFERENCES / (std::string(c.name) + ".png");
        if (update) {
            std::filesystem::create_directories(REFERENCES);
            SavePng(actual, reference);
            continue;
        }
        std::optional<engine::Texture> expected = picturetest::ReadPng(reference);
        ASSERT_TRUE(expected) << "no reference picture " << reference;
        ASSERT_EQ(expected->Width(), actual.width);
        ASSERT_EQ(expected->Height(), actual.height);
        double share = picturetest::MismatchShare(engine::Texture(actual.width, actual.height, actual.rgba), *expected,
                                                  CHANNEL_TOLERANCE);
        if (share > MISMATCH_SHARE) {
            const std::filesystem::path shot =
                std::filesystem::path(testing::TempDir()) / (std::string(c.name) + ".png");
            SavePng(actual, shot);
            ADD_FAILURE() << share * 100 << " % of the pixels differ from " << reference << "; drawn now: " << shot;
        }
    }
    if (update) GTEST_SKIP() << "wrote the references in " << REFERENCES;
}

}  // namespace
