/*
 * Ties a language entry to its toggle: enabling the entry sets the toggle from the current
 * language, and switching it on chooses the entry's language.
 */
#include "app/main_scene/LanguageOption.h"

#include "app/common/InterfaceLanguage.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Toggle.h"
#include "sdk/localization/Localization.h"

void LanguageOption::Fields(engine::FieldVisitor& v) { v.Field("language", language); }

void LanguageOption::Awake() {
    if (auto* toggle = GetComponent<engine::Toggle>()) {
        engine::Ref<LanguageOption> self(this);
        // The group keeps the shown language's entry on and reports it again when it is tapped.
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (self && isOn && self->language != Localization::CurrentLanguageName())
                InterfaceLanguage::Choose(self->language);
        });
    }
}

void LanguageOption::OnEnable() {
    // Set without notifying, so that showing the current state does not run the listener added in
    // Awake.
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->SetIsOnWithoutNotify(language == Localization::CurrentLanguageName());
}
