#pragma once
#include <string>

#include "engine/scene/Component.h"

// Writes a phrase of the current language into the text label on its object whenever it is
// enabled. A phrase without text leaves the label as the scene wrote it.
class LocalizedText : public engine::Component {
    SORVANE_COMPONENT(LocalizedText)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { Refresh(); }
    void Refresh();

    std::string phrase;
};
