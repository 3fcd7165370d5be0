#include "app/main_scene/SettingsMenu.h"

#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/localization/Localization.h"

void SettingsMenu::Fields(engine::FieldVisitor& v) {
    v.Field("_settingsPanel", _settingsPanel);
    v.Field("_settingsButton", _settingsButton);
    v.Field("_helpButton", _helpButton);
    v.Field("_consentMenuButton", _consentMenuButton);
    v.Field("_hideSettingsButton", _hideSettingsButton);
    v.Field("_settingsButtonPointer", _settingsButtonPointer);
    if (v.IsReading()) return;
    bool active = IsSettingsPanelActive();
    v.Field("IsSettingsPanelActive", active, {.runtime = true});
}

void SettingsMenu::Start() {
    InitializeButtons();
    UpdateConsentMenuButtonActiveState();
}

bool SettingsMenu::IsSettingsPanelActive() const { return _settingsPanel && _settingsPanel->ActiveSelf(); }

void SettingsMenu::InitializeButtons() {
    auto bind = [](engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    };
    bind(_settingsButton, [this] { OnSettingsButtonClick(); });
    bind(_helpButton, [this] { OnHelpButtonClick(); });
    bind(_consentMenuButton, [this] { OnConsentMenuClick(); });
    bind(_hideSettingsButton, [this] { HideSettings(); });
}

void SettingsMenu::UpdateConsentMenuButtonActiveState() {
    AdsConsentController* consent = GetAdsConsentController();
    if (_consentMenuButton && !(consent && consent->IsPrivacyOptionsRequired()))
        _consentMenuButton->GetGameObject()->SetActive(false);
}

void SettingsMenu::ShowSettings() {
    if (IsSettingsPanelActive()) return;
    UpdateConsentMenuButtonActiveState();
    if (_settingsButtonPointer) _settingsButtonPointer->SetActive(true);
    if (_settingsPanel) _settingsPanel->SetActive(true);
}

void SettingsMenu::HideSettings() {
    if (!IsSettingsPanelActive()) return;
    if (_settingsButtonPointer) _settingsButtonPointer->SetActive(false);
    _settingsPanel->SetActive(false);
}

void SettingsMenu::OnSettingsButtonClick() {
    if (IsSettingsPanelActive())
        HideSettings();
    else
        ShowSettings();
    AnalyticsManager::LogEvent(AnalyticsConstants::SettingsButtonClick);
}

void SettingsMenu::OnHelpButtonClick() {
    AnalyticsManager::LogEvent(AnalyticsConstants::SurveyButtonClick, AnalyticsConstants::Language,
                               Localization::CurrentLanguageName());
    HideSettings();
    if (engine::Platform* platform = engine::Platform::Current()) platform->OpenURL(Localization::Get("HelpLink"));
}

void SettingsMenu::OnConsentMenuClick() {
    AnalyticsManager::LogEvent(AnalyticsConstants::GdprButtonClick);
    HideSettings();
    if (AdsConsentController* consent = GetAdsConsentController()) consent->OpenPrivacyOptions();
}
