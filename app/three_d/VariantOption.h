#pragma once
#include "engine/scene/Component.h"

// One entry of the settings panel's view choice ("2D", "3D"), on a toggle: it is on while the
// main scene shows its variant, and switching it on while the other variant is shown reloads
// the main scene in its variant through the tabs' own switch (VariantSwitch::Open).
class VariantOption : public engine::Component {
    SORVANE_COMPONENT(VariantOption)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    // The variant of this entry.
    bool is3D = false;

private:
    // Whether the main scene shows this entry's variant.
    bool IsShown() const;
};
