#include "app/three_d/VariantOption.h"

#include "app/three_d/Manager3dVersion.h"
#include "app/three_d/VariantSwitch.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Toggle.h"

void VariantOption::Fields(engine::FieldVisitor& v) { v.Field("is3D", is3D); }

bool VariantOption::IsShown() const {
    const Manager3dVersion* variant = Manager3dVersion::InScene();
    return (variant && variant->Is3D) == is3D;
}

void VariantOption::Awake() {
    if (auto* toggle = GetComponent<engine::Toggle>()) {
        engine::Ref<VariantOption> self(this);
        // The group keeps the shown variant's entry on and reports it again when it is tapped.
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (self && isOn && !self->IsShown()) VariantSwitch::Open(self->is3D);
        });
    }
}

void VariantOption::OnEnable() {
    if (auto* toggle = GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(IsShown());
}
