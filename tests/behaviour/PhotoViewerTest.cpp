// The full-screen photo viewer of the shipped main scene: the magnifier beside the photo opens
// it on the photo shown, fitted and upright; while it is open nothing under it takes a touch;
// the close button hides it, and the next opening starts from the fitted pose again.
#include <memory>

#include "MainSceneFixture.h"
#include "app/main_scene/PhotoViewer.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace {

using mainscene::MainSceneRig;

// The button lies inside the piano panel, so the piano page must be open before a tap can reach
// it.
constexpr const char* ZOOM = "Canvas/Safe/Piano/Panel/BtnPhotoZoom";

class PhotoViewerTest : public ::testing::Test {
protected:
    // Each test gets a fresh rig, because the framework builds a new fixture object per test; no
    // zoom or open viewer carries over.
    std::unique_ptr<MainSceneRig> rig = mainscene::ShippedRig();
    PhotoViewer& Viewer() { return rig->Get<PhotoViewer>("PhotoViewer"); }
    engine::Camera& ViewCamera() { return *Viewer().viewCamera; }
    void Open() {
        rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
        rig->Tap(ZOOM);
    }
    // The fingers start 200 apart on a level line and end 500 across and 300 up or down, about 583
    // apart. The spread zooms in by nearly three times and the line turns by about 31 degrees, so
    // one gesture changes both size and rotation. The frames between let the viewer see touch,
    // move and release separately.
    void Pinch() {
        engine::Input::TouchDown(0, {400, 900});
        engine::Input::TouchDown(1, {600, 900});
        rig->Frame();
        engine::Input::TouchMove(0, {250, 1000});
        engine::Input::TouchMove(1, {750, 700});
        rig->Frame();
        engine::Input::TouchUp(0, {250, 1000});
        engine::Input::TouchUp(1, {750, 700});
        rig->Frame();
    }
};

TEST_F(PhotoViewerTest, TheMagnifierOpensThePhotoShownFittedAndUpright) {
    Open();
    ASSERT_TRUE(Viewer().IsOpen());
    const auto& shown = rig->Get<engine::Image>("Canvas/Safe/Piano/BtnImgPhoto/Picture").GetSprite();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Viewer().photo->GetSprite(), shown);
    float height = shown->RectSize().y / shown->PixelsPerUnit();
    // The orthographic size is half the visible height, so 1.08 leaves a margin of 8 percent. A
    // sprite 1000 pixels high at 100 pixels per unit is 10 units high and gives 5.4.
    EXPECT_FLOAT_EQ(ViewCamera().OrthographicSize(), height / 2 * 1.08f);
    EXPECT_EQ(ViewCamera().GetTransform()->Rotation(), engine::Quat::Identity());
    engine::Vec3 eye = ViewCamera().GetTransform()->Position();
    EXPECT_FLOAT_EQ(eye.x, Viewer().photo->GetTransform()->Position().x);
    EXPECT_FLOAT_EQ(eye.y, Viewer().photo->GetTransform()->Position().y);
}

TEST_F(PhotoViewerTest, NothingUnderTheOpenViewerTakesATouch) {
    Open();
    // Noted before the taps, since a tap that reached the photo below could change the mode.
    int displayMode = static_cast<int>(rig->Output().DisplayMode());
    rig->Tap("Canvas/Safe/Controls/Toolbox/Play");
    rig->Tap("Canvas/Safe/Piano/BtnImgPhoto");
    EXPECT_NE(rig->Output().btnPlayImage->GetSprite(), rig->Output().stopButtonImage);
    EXPECT_FALSE(rig->Audio().IsPlaying());
    EXPECT_EQ(static_cast<int>(rig->Output().DisplayMode()), displayMode);
    EXPECT_TRUE(Viewer().IsOpen());
}

TEST_F(PhotoViewerTest, CloseHidesItAndTheNextOpeningStartsFitted) {
    Open();
    float fitted = ViewCamera().OrthographicSize();
    Pinch();
    // A smaller orthographic size shows less of the photo, which means zoomed in.
    EXPECT_LT(ViewCamera().OrthographicSize(), fitted);
    EXPECT_NE(ViewCamera().GetTransform()->Rotation(), engine::Quat::Identity());
    rig->Tap("PhotoViewer/Stage/ViewerCanvas/Close");
    EXPECT_FALSE(Viewer().IsOpen());
    // The piano page is still open under the viewer, so the magnifier alone is enough.
    rig->Tap(ZOOM);
    EXPECT_FLOAT_EQ(ViewCamera().OrthographicSize(), fitted);
    EXPECT_EQ(ViewCamera().GetTransform()->Rotation(), engine::Quat::Identity());
}

}  // namespace
