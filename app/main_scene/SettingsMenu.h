#pragma once
#include "app/init_scene/AdsConsentController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

// The main scene's settings panel: the settings button opens and closes it, and the panel
// offers help (the help page of the user's language), the privacy options (only where the
// consent SDK requires an entry point) and a close button. The panel's own active flag is the
// menu's state; the pointer under the settings button follows it.
class SettingsMenu : public engine::Component {
    SORVANE_COMPONENT(SettingsMenu)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    bool IsSettingsPanelActive() const;
    void ShowSettings();
    void HideSettings();

private:
    AdsConsentController* GetAdsConsentController() const { return AdsConsentController::Instance(); }
    void InitializeButtons();
    // Hides the privacy-options button when the entry point is not required; never shows it.
    void UpdateConsentMenuButtonActiveState();
    void OnSettingsButtonClick();
    void OnHelpButtonClick();
    void OnConsentMenuClick();

    engine::Ref<engine::GameObject> _settingsPanel;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _helpButton;
    engine::Ref<engine::Button> _consentMenuButton;
    engine::Ref<engine::Button> _hideSettingsButton;
    engine::Ref<engine::GameObject> _settingsButtonPointer;
};
