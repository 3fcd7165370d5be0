#pragma once
#include <string>

#include "engine/scene/Component.h"

// One entry of the settings panel's language list, on a toggle of the list's group: it is on
// while its language is the interface language, and switching it on makes its language the
// interface language (InterfaceLanguage::Choose).
class LanguageOption : public engine::Component {
    SORVANE_COMPONENT(LanguageOption)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    std::string language;  // the English name of the language ("German")
};
