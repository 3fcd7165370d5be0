#include "app/three_d/ControlCamera.h"

#include <algorithm>

#include "app/main_scene/OutputController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "sdk/localization/Localization.h"

namespace {

// Squared distances below this make two angle triples equal (the float just below 1e-10).
constexpr float ANGLE_EQUALITY = 9.99999944e-11f;
constexpr float DOUBLE_TAP_SECONDS = 0.25f;
constexpr int FREE_POSITION = 7;

engine::Text* LabelNamed(const char* name) {
    engine::World* world = engine::World::CurrentOrNull();
    engine::GameObject* o = world ? world->Find(name) : nullptr;
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void ViewpointSet::Fields(engine::FieldVisitor& v) {
    v.Field("cameraZoom", cameraZoom);
    v.Field("panoramaPosiotions", panoramaPosiotions);
    v.Field("panoramaAngel", panoramaAngel);
    v.Field("narrowestAspects", narrowestAspects);
}

void ControlCamera::Fields(engine::FieldVisitor& v) {
    v.Field("cameraZoom", cameraZoom);
    v.Field("panoramaPosiotions", panoramaPosiotions);
    v.Field("panoramaAngel", panoramaAngel);
    v.Field("narrowestAspects", narrowestAspects);
    v.Field("main", main);
    v.Field("freeHint", freeHint);
    v.Field("freeButton", freeButton);
    v.Field("perspectiveZoomSpeed", perspectiveZoomSpeed, {.runtime = true});
    v.Field("speedRotate", speedRotate, {.runtime = true});
    v.Field("speedTransform", speedTransform, {.runtime = true});
    v.Field("speedY", speedY, {.runtime = true});
    v.Field("lastClick", lastClick, {.runtime = true});
    v.Field("currentPosition", currentPosition, {.runtime = true});
    v.Field("isCameraFree", isCameraFree, {.runtime = true});
    v.Field("isTouch", isTouch, {.runtime = true});
    float fieldOfView = myCamera ? myCamera->FieldOfView() : 0;
    v.Field("fieldOfView", fieldOfView, {.runtime = true});
}

void ControlCamera::Awake() {
    if (engine::World* world = engine::World::CurrentOrNull()) {
        auto displays = world->FindObjectsOfType<OutputController>(true);
        if (!displays.empty()) outputController = engine::Ref<OutputController>(displays.front());
    }
    myCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    textDebug = engine::Ref<engine::Text>(LabelNamed("TextDebug"));
    if (engine::Text* t = LabelNamed("TextPositionCamera3D")) textCameraPosiotion = engine::Ref<engine::Text>(t);
    textCameraPosiotionAlt = engine::Ref<engine::Text>(LabelNamed("TextPositionCamera3DAlt"));
    currentPosition = -1;
    ClickOnPannelPanorama();
    NumberRome();
    engine::Input::SetSimulateMouseWithTouches(true);
    if (freeButton) freeButton->onClick.AddListener([this] { EnterFreeCamera(); });
}

void ControlCamera::Update() {
    if (isCameraFree) CameraTouchControll();
}

void ControlCamera::ClickOnPannelPanorama() {
    isTouch = true;
    if (isCameraFree) return;
    // With no viewpoint at all there is nothing to step through.
    if (panoramaPosiotions.empty()) return;
    ++currentPosition;
    if (currentPosition >= static_cast<int>(panoramaPosiotions.size())) {
        isCameraFree = false;
        currentPosition = 0;
    }
    TakeViewpoint(static_cast<size_t>(currentPosition));
    NumberRome();
    ShowFreeHint();
}

void ControlCamera::TakeViewpoint(size_t i) {
    if (main) main->SetLocalPosition(panoramaPosiotions[i]);
    engine::Vec3 angles = i < panoramaAngel.size() ? panoramaAngel[i] : engine::Vec3{};
    engine::Vec3 d = angles - engine::Vec3{};
    if (engine::Vec3::Dot(d, d) < ANGLE_EQUALITY && !panoramaAngel.empty()) angles = panoramaAngel[0];
    if (main) main->SetLocalEulerAngles(angles);
    if (myCamera && i < cameraZoom.size()) myCamera->SetFieldOfView(cameraZoom[i]);
    if (myCamera && i < narrowestAspects.size()) myCamera->SetNarrowestAspect(narrowestAspects[i]);
}

void ControlCamera::UseViewpoints(const ViewpointSet& set) {
    if (set.panoramaPosiotions.empty()) return;
    cameraZoom = set.cameraZoom;
    panoramaPosiotions = set.panoramaPosiotions;
    panoramaAngel = set.panoramaAngel;
    narrowestAspects = set.narrowestAspects;
    if (isCameraFree || currentPosition < 0) return;
    if (currentPosition >= static_cast<int>(panoramaPosiotions.size())) currentPosition = 0;
    TakeViewpoint(static_cast<size_t>(currentPosition));
    NumberRome();
}

void ControlCamera::NumberRome() {
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    std::string text;
    if (currentPosition >= 0 && currentPosition < FREE_POSITION)
        text = numerals[currentPosition];
    else if (currentPosition == FREE_POSITION)
        text = Localization::Get("Free");
    if (textCameraPosiotion) textCameraPosiotion->SetText(text);
    if (textCameraPosiotionAlt) textCameraPosiotionAlt->SetText(text);
}

void ControlCamera::EnterFreeCamera() {
    if (isCameraFree) {
        ResumeFreeCamera();
        return;
    }
    isCameraFree = true;
    currentPosition = FREE_POSITION;
    NumberRome();
    ShowFreeHint();
}

void ControlCamera::ResumeFreeCamera() {
    isCameraFree = false;
    currentPosition = -1;
    ClickOnPannelPanorama();
}

void ControlCamera::ShowFreeHint() {
    if (freeHint) freeHint->SetActive(isCameraFree);
}

void ControlCamera::CameraTouchControll() {
    namespace Input = engine::Input;
    auto width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
    if (Input::GetMouseButtonUp(0)) {
        engine::Vec2 p = Input::MousePosition();
        auto now = static_cast<float>(engine::Time::GameTime());
        if (now - lastClick < DOUBLE_TAP_SECONDS && p.x / width < 0.5f && p.y / height < 0.85f) {
            isCameraFree = false;
            currentPosition = -1;
            ClickOnPannelPanorama();
        }
        lastClick = now;
    }
    if (!isCameraFree || !main) return;
    if (Input::TouchCount() == 0) {
        if (!isTouch) main->SetLocalRotation(main->LocalRotation() * engine::Quat::Euler(0.9f, 0, 0));
        return;
    }
    const engine::Touch& t0 = Input::GetTouch(0);
    if (t0.position.x / width > 0.5f) return;
    if (Input::TouchCount() == 1) {
        if (t0.phase == engine::TouchPhase::Moved) {
            engine::Quat turn =
                engine::Quat::Euler(t0.deltaPosition.y * speedRotate, 0, -(speedRotate * t0.deltaPosition.x));
            main->SetRotation(turn * main->Rotation());
        }
        return;
    }
    if (Input::TouchCount() != 2) return;
    const engine::Touch& t1 = Input::GetTouch(1);
    engine::Vec2 d0 = t0.deltaPosition, d1 = t1.deltaPosition;
    bool alike = (d0.x > 0 && d1.x > 0) || (d0.x < 0 && d1.x < 0) || (d0.y > 0 && d1.y > 0) || (d0.y < 0 && d1.y < 0);
    if (alike) {
        main->SetLocalPosition(main->LocalPosition() + engine::Vec3{d0.x * speedTransform, 0, d0.y * speedTransform});
    } else if ((d0.y > 0 && d1.y < 0) || (d0.y < 0 && d1.y > 0)) {
        float before = ((t0.position - d0) - (t1.position - d1)).Length();
        float now = (t0.position - t1.position).Length();
        if (myCamera)
            myCamera->SetFieldOfView(
                std::clamp(myCamera->FieldOfView() + (before - now) * perspectiveZoomSpeed, 6.0f, 75.0f));
    }
}
