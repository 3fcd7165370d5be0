#include "app/main_scene/ObjectsAligner.h"

#include "app/common/Extensions.h"
#include "app/main_scene/OutputController.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "sdk/localization/Localization.h"

namespace {

constexpr float NOTCH_TOP_BAR_Y = -109;
constexpr float NOTCH_CAMERA_LABEL_Y = -418;
constexpr float NOTCH_FLUTE_SCALE_Y = 0.62f;
constexpr float TALL_FLUTE_SCALE_Y = 0.6f;
constexpr float TABLET_LOGO_SCALE = 0.5442744f;
constexpr float TABLET_LOGO_Y = -1335;
constexpr size_t TABLET_PIANO_POSITION = 2;
constexpr engine::Vec2 TABLET_PIANO_POSITION_VALUE{373.9426f, 1103};
constexpr float CHINESE_VARIANT_SCALE = 0.6881534f;
constexpr float CHINESE_NOTES_TYPE_SCALE = 0.5436874f;

void SetAnchoredY(engine::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition(Extensions::SetY(rect->AnchoredPosition(), y));
}

// The local scale (its x, y, 0): the depth scale becomes 0, which flat rectangles do not show.
void SetScaleY(engine::RectTransform* rect, float y) {
    if (rect) rect->SetLocalScale({rect->LocalScale().x, y, 0});
}

void SetUniformScale(engine::RectTransform* rect, float s) {
    if (rect) rect->SetLocalScale({s, s, s});
}

}  // namespace

void ObjectsAligner::Fields(engine::FieldVisitor& v) {
    v.Field("isIphoneX", isIphoneX);
    v.Field("aspectRatio", aspectRatio, {.runtime = true});
    v.Field("topBar2D", topBar2D);
    v.Field("topBar3D", topBar3D);
    v.Field("textPositionCamera3D", textPositionCamera3D);
    v.Field("flute", flute);
    v.Field("velmoraLogo", velmoraLogo);
    v.Field("txtVariant", txtVariant);
    v.Field("btnNotesType", btnNotesType);
}

AspectRatios ObjectsAligner::Classify(float aspect) {
    // The bounds of the tall class are double-precision numbers: a single-precision aspect of
    // 0.49 lies just above 0.49.
    const double a = aspect;
    if (a > 0.49 && a < 0.51) return AspectRatios::ASPECT_9_18;
    if (aspect >= Constants::ASPECT_3_4) return AspectRatios::ASPECT_3_4;
    if (a >= 0.66) return AspectRatios::ASPECT_2_3;
    return AspectRatios::ASPECT_9_16;
}

void ObjectsAligner::Awake() {
    if (engine::Screen::SafeAreaInsets().top > 0) isIphoneX = true;
    if (isIphoneX) {
        IPhoneXAlign();
        aspectRatio = AspectRatios::ASPECT_IPHONEX;
    }
    const engine::Camera* camera = engine::Camera::Main();
    aspectRatio = Classify(camera ? camera->Aspect() : engine::Screen::Size().x / engine::Screen::Size().y);
    AlignForClass();
}

void ObjectsAligner::IPhoneXAlign() {
    SetAnchoredY(topBar2D.Get(), NOTCH_TOP_BAR_Y);
    SetAnchoredY(topBar3D.Get(), NOTCH_TOP_BAR_Y);
    SetAnchoredY(textPositionCamera3D.Get(), NOTCH_CAMERA_LABEL_Y);
    SetScaleY(flute.Get(), NOTCH_FLUTE_SCALE_Y);
}

void ObjectsAligner::AlignForClass() {
    switch (aspectRatio) {
        case AspectRatios::ASPECT_9_18: SetScaleY(flute.Get(), TALL_FLUTE_SCALE_Y); break;
        case AspectRatios::ASPECT_2_3: {
            SetUniformScale(velmoraLogo.Get(), TABLET_LOGO_SCALE);
            SetAnchoredY(velmoraLogo.Get(), TABLET_LOGO_Y);
            OutputController* output = engine::World::Current().FindObjectOfType<OutputController>(true);
            if (output && output->newObjectsPianoPositions.size() > TABLET_PIANO_POSITION)
                output->newObjectsPianoPositions[TABLET_PIANO_POSITION] = TABLET_PIANO_POSITION_VALUE;
            break;
        }
        default: break;
    }
}

void ObjectsAligner::Start() {
    if (Localization::CurrentLanguageName() != "Chinese") return;
    SetUniformScale(txtVariant.Get(), CHINESE_VARIANT_SCALE);
    SetUniformScale(btnNotesType.Get(), CHINESE_NOTES_TYPE_SCALE);
}
