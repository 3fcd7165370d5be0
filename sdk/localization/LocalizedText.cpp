#include "sdk/localization/LocalizedText.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/localization/Localization.h"

void LocalizedText::Fields(engine::FieldVisitor& v) { v.Field("phrase", phrase); }

void LocalizedText::Refresh() {
    auto* label = GetComponent<engine::Text>();
    std::string text = Localization::Get(phrase);
    if (label && !text.empty()) label->SetText(text);
}
