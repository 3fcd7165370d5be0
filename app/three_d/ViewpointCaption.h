#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class ControlCamera;

// Names what the 3D camera's viewpoint shows ("Back: the thumbs"), beside its numeral: the
// label `_name` shows the phrase of `_phrases` at the camera's current viewpoint, in the
// current language, and nothing in the free state or beyond the list.
class ViewpointCaption : public engine::Component {
    SORVANE_COMPONENT(ViewpointCaption)
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    engine::Ref<engine::Text> _name;
    std::vector<std::string> _phrases;

private:
    engine::Ref<ControlCamera> camera;
    int shownPosition = -2;
    std::string shownLanguage;
};
