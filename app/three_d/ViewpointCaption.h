#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

class ControlCamera;

// Names what the 3D camera's viewpoint shows ("Back: the thumbs"), beside its numeral: the
// label `_name` shows the phrase of `_phrases` at the camera's current viewpoint, in the
// current language, and nothing in the free state or beyond the list. In the free state the
// numeral's label (`_numeral`) holds a word ("Free"), which takes the caption's width that the
// name leaves.
class ViewpointCaption : public engine::Component {
    SORVANE_COMPONENT(ViewpointCaption)
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    engine::Ref<engine::Text> _name;
    engine::Ref<engine::RectTransform> _numeral;
    std::vector<std::string> _phrases;

private:
    void FitNumeral(bool free);

    engine::Ref<ControlCamera> camera;
    int shownPosition = -2;
    float numeralWidth = -1;  // the numeral's own width, before the free state widens it
    std::string shownLanguage;
};
