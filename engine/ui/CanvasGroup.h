#pragma once
#include "engine/scene/Component.h"

namespace engine {

// One opacity for everything under this object, and whether that part takes pointer events.
class CanvasGroup : public Component {
    SORVANE_COMPONENT(CanvasGroup)
public:
    void Fields(FieldVisitor& v) override;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
