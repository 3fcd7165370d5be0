#pragma once
#include "engine/scene/Component.h"

// Mirrors its object's visibility onto another object whenever it is enabled or disabled:
// the page triangles of the top bar show while their page is open.
class LinkIsActive : public engine::Component {
    SORVANE_COMPONENT(LinkIsActive)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { Mirror(); }
    void OnDisable() override { Mirror(); }

    engine::Ref<engine::GameObject> _linkedObject;

private:
    void Mirror();
};
