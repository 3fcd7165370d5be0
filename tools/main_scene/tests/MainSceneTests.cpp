#include <gtest/gtest.h>

#include "tools/main_scene/InstrumentViews.h"
#include "tools/main_scene/SceneFiles.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch assets folder with one small instrument picture.
class ScratchAssets {
public:
    ScratchAssets() {
        root = fs::temp_directory_path() / ("main_scene_tests-" + std::to_string(::getpid()));
        fs::create_directories(root / "Sprites/Instruments");
        fs::create_directories(root / "Sprites/Staff");
    }
    ~ScratchAssets() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }

    fs::path root;
};

TEST(MainSceneStaffNames, OnlyStaffPicturesInPitchOrder) {
    ScratchAssets assets;
    for (const char* name : {"Staff_C5", "Staff_A#3", "Staff_B4", "Staff_C#5", "Staff_A4", "Staff_G#6"})
        assets.Write(std::string("Sprites/Staff/") + name + ".svg", "<svg/>");
    assets.Write("Sprites/Staff/Staff_C5.png", "");   // not a picture of the set
    assets.Write("Sprites/Staff/Staff_H4.svg", "");   // no such pitch
    assets.Write("Sprites/Staff/Staff_C10.svg", "");  // nor such an octave
    assets.Write("Sprites/Staff/Clef.svg", "");
    EXPECT_EQ(SceneFiles::StaffNames(assets.root / "Sprites/Staff"),
              (std::vector<std::string>{"Staff_A#3", "Staff_A4", "Staff_B4", "Staff_C5", "Staff_C#5", "Staff_G#6"}));
}

// The markers of a picture: where each lies (as fractions of the art) and how large it is,
// for a single hole and for a double hole whose large hole is the marker's reference.
TEST(MainSceneInstrumentViews, MarkersSitOnTheHolesOfTheArt) {
    ScratchAssets assets;
    assets.Write(
        "Sprites/Instruments/InstrumentPictures.json",
        R"([{"fluteName": "A", "picture": "Instrument_Small"}, {"fluteName": "B", "picture": "Instrument_Small"}])");
    assets.Write(
        "Sprites/Instruments/Instrument_Small.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="800" viewBox="0 0 200 800">)"
        R"(<circle id="hole-0" cx="100" cy="200" r="18"/>)"
        R"(<circle id="hole-1a" cx="90" cy="600" r="12"/><circle id="hole-1b" cx="117" cy="600" r="9"/></svg>)");
    InstrumentViews views(assets.root, 400);  // half the art's size
    std::vector<SceneNode> pictures = views.Pictures("B");
    ASSERT_EQ(pictures.size(), 1u);  // two instruments, one picture
    Json picture = pictures[0].ToJson();
    EXPECT_FALSE(picture.contains("active"));
    const Json& rect = picture["components"][0];
    EXPECT_EQ(rect["sizeDelta"], Json::array({100.0, 400.0}));
    EXPECT_EQ(rect["localEulerAngles"], Json::array({0, 0, 183.0}));
    const Json& art = picture["children"][0];
    ASSERT_EQ(art["children"].size(), 2u);

    const Json& single = art["children"][0]["components"][0];
    EXPECT_EQ(single["anchorMin"], Json::array({0.5, 0.75}));
    EXPECT_NEAR(single["sizeDelta"][0].get<double>(), 100.0 / 36 * 18 / 2, 1e-5);
    // 180 in the world: under the picture (183) and the art (180).
    EXPECT_EQ(single["localEulerAngles"], Json::array({0, 0, 177.0}));

    // k = 12 / 24: a 80 x 50 box whose large hole (54, 50 of 160 x 100) lies on hole 1a.
    const Json& pair = art["children"][1]["components"][0];
    const double centreX = 90 - 54 * 0.5 + 80 * 0.5;
    EXPECT_NEAR(pair["anchorMin"][0].get<double>(), centreX / 200, 1e-6);
    EXPECT_NEAR(pair["anchorMin"][1].get<double>(), 1 - 600.0 / 800, 1e-6);
    EXPECT_EQ(pair["sizeDelta"], Json::array({40.0, 25.0}));
    EXPECT_EQ(art["children"][1]["children"][0]["components"][1]["sprite"], "Sprites/Markers/Marker_DoubleOpen");

    EXPECT_EQ(views.HolePaths("A", "Canvas/I"),
              (std::vector<std::string>{"Canvas/I/Small/Art/Hole0", "Canvas/I/Small/Art/Hole1"}));
    EXPECT_EQ(views.Entries("Canvas/I")[1]["picture"], "Canvas/I/Small");
}

}  // namespace
