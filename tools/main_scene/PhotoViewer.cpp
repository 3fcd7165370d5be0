#include "tools/main_scene/PhotoViewer.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/Widgets.h"

namespace PhotoViewer {

namespace {

using namespace Components;
using namespace Widgets;

constexpr const char* ROOT = "PhotoViewer";
constexpr const char* ZOOM = "BtnPhotoZoom";
constexpr double BUTTON = 120;
// The photos are 800 pixels high at 100 per world unit: the camera first shows a little more.
constexpr double FIRST_SIZE = 8 / 2.0 * 1.08;

}  // namespace

SceneNode ZoomButton(const Placement& where) {
    SceneNode glyph("Icon");
    glyph.Rect(Placement::Fill(20)).Component(Image(Sprite("Icon_Magnifier")));
    SceneNode button(ZOOM);
    button.Rect(where).Component(Image(Sprite("Button_Circle"), "", true)).Component(Button()).Child(std::move(glyph));
    return button;
}

SceneNode Viewer(const std::string& photoButton, const std::string& zoomParent) {
    const std::string stage = STAGE;
    SceneNode camera("PhotoCamera");
    camera.Component({{"type", "Transform"}, {"localPosition", {0, 0, -10}}})
        .Component({{"type", "Camera"},
                    {"orthographic", true},
                    {"matchCanvas", false},
                    {"orthographicSize", FIRST_SIZE},
                    {"backgroundColor", Palette::Ink},
                    {"depth", 10},
                    {"cullingMask", 1 << LAYER}})
        .Component({{"type", "TouchCamera"}});
    SceneNode canvas("ViewerCanvas");
    canvas.Component({{"type", "RectTransform"}})
        .Component(
            {{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}, {"screenMatchMode", 1}, {"sortingOrder", 20}})
        // Takes every touch that the close button does not, so that nothing under the viewer
        // reacts while the fingers move the photo.
        .Child(SceneNode("Blocker").Rect(Placement::Fill()).Component(Fill(Palette::Clear, true)))
        .Child(PictureButton("Close", Placement::TopRight(MARGIN, MARGIN, BUTTON, BUTTON), "Icon_Close"))
        .Child(PhraseLabel("Hint", Placement::BottomBand(MARGIN, 90, MARGIN, MARGIN), "PhotoViewerHint",
                           "Drag to move, pinch to zoom, twist to turn", 34, Align::MiddleCenter, Palette::Surface,
                           false, true));
    SceneNode viewer(ROOT);
    viewer
        .Component({{"type", "PhotoViewer"},
                    {"source", photoButton + "/Picture"},
                    {"openButton", zoomParent + "/" + ZOOM},
                    {"closeButton", stage + "/ViewerCanvas/Close"},
                    {"stage", stage},
                    {"photo", stage + "/Photo"},
                    {"viewCamera", stage + "/PhotoCamera"}})
        .Child(SceneNode("Stage")
                   .Inactive()
                   .Child(std::move(camera))
                   .Child(SceneNode("Photo").Layer(LAYER).Component({{"type", "SpriteRenderer"}}))
                   .Child(std::move(canvas)));
    return viewer;
}

}  // namespace PhotoViewer
