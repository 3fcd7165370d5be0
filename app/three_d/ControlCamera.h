#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class OutputController;

// One instrument model's viewpoints, in the order of the panorama cycle: the camera's field of
// view, the rig's local position and Euler angles, and the narrowest aspect the view keeps
// its width for (engine::Camera::SetNarrowestAspect; a missing entry keeps the camera's).
struct ViewpointSet {
    std::vector<float> cameraZoom;
    std::vector<engine::Vec3> panoramaPosiotions;
    std::vector<engine::Vec3> panoramaAngel;
    std::vector<float> narrowestAspects;
    void Fields(engine::FieldVisitor& v);
};

// The 3D camera's viewpoints: the panorama button steps the rig `main` through fixed
// positions, angles and fields of view, and two labels name the viewpoint in Roman numerals.
// In the free state one finger on the left half of the screen turns the rig, two pan it or
// zoom the camera, and a double tap returns to the first viewpoint. The free state is entered
// through EnterFreeCamera (the free-camera button over the 3D view), which also leaves it
// again; while it lasts a hint says how to get back.
class ControlCamera : public engine::Component {
    SORVANE_COMPONENT(ControlCamera)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void ClickOnPannelPanorama();
    // The free camera from the current viewpoint on, labelled "Free"; in the free state,
    // back to the first viewpoint.
    void EnterFreeCamera();
    bool IsCameraFree() const { return isCameraFree; }
    int CurrentPosition() const { return currentPosition; }
    // Another model's viewpoints: the camera takes the current viewpoint of the new set at
    // once (in the free state it keeps its pose until it returns).
    void UseViewpoints(const ViewpointSet& set);

    std::vector<float> cameraZoom;
    std::vector<engine::Vec3> panoramaPosiotions;
    std::vector<engine::Vec3> panoramaAngel;
    std::vector<float> narrowestAspects;
    engine::Ref<engine::Transform> main;
    // Shown while the camera is free: how to get back.
    engine::Ref<engine::GameObject> freeHint;
    // Enters the free state and leaves it.
    engine::Ref<engine::Button> freeButton;

private:
    void TakeViewpoint(size_t i);
    void NumberRome();
    void CameraTouchControll();
    void ResumeFreeCamera();
    void ShowFreeHint();

    float perspectiveZoomSpeed = 0.04f;
    float speedRotate = 0.2f;
    float speedTransform = 0.01f;
    float speedY = 1.0f;
    float lastClick = 0;
    int currentPosition = -1;
    engine::Ref<engine::Text> textCameraPosiotion;
    engine::Ref<engine::Text> textCameraPosiotionAlt;
    bool isCameraFree = false;
    bool isTouch = false;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::Text> textDebug;
    engine::Ref<OutputController> outputController;
};
