#pragma once
#include "app/common/Constants.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// Adapts the main scene's fixed layout to the shape of the screen once: at creation it moves
// the top bars and squeezes the instrument picture for a screen with a top notch, then sorts
// the main camera's aspect (width / height) into a class of AspectRatios and adjusts the
// rectangles of the classes that need it; at the first frame it shrinks two labels for the
// Chinese language. Later changes of the screen or the language are left to the responsive
// components.
//
// A notch is the scene's word (isIphoneX, which --set can force) or the platform's: a safe
// area that starts below the screen's top edge.
class ObjectsAligner : public engine::Component {
    SORVANE_COMPONENT(ObjectsAligner)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    bool isIphoneX = false;
    AspectRatios aspectRatio = AspectRatios::ASPECT_9_16;
    engine::Ref<engine::RectTransform> topBar2D;
    engine::Ref<engine::RectTransform> topBar3D;
    engine::Ref<engine::RectTransform> textPositionCamera3D;
    engine::Ref<engine::RectTransform> flute;
    engine::Ref<engine::RectTransform> velmoraLogo;
    engine::Ref<engine::RectTransform> txtVariant;
    engine::Ref<engine::RectTransform> btnNotesType;

    // The class of an aspect: the first rule that matches decides.
    static AspectRatios Classify(float aspect);

private:
    void IPhoneXAlign();
    void AlignForClass();
};
