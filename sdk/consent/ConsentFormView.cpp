#include "sdk/consent/ConsentFormView.h"

#include "engine/scene/FieldVisitor.h"
#include "sdk/common/DialogLayer.h"
#include "sdk/consent/ConsentInformation.h"

void ConsentFormView::Fields(engine::FieldVisitor& v) {
    v.Field("acceptButton", acceptButton);
    v.Field("rejectButton", rejectButton);
    v.Field("optionsButton", optionsButton);
    v.Field("messagePanel", messagePanel);
    v.Field("optionsPanel", optionsPanel);
    v.Field("personalizedAdsToggle", personalizedAdsToggle);
    v.Field("usageStatisticsToggle", usageStatisticsToggle);
    v.Field("saveButton", saveButton);
    v.Field("closeButton", closeButton);
}

void ConsentFormView::Start() {
    const ConsentInformation& consent = ConsentInformation::Current();
    bool privacyOptions = !acceptButton;
    if (personalizedAdsToggle)
        personalizedAdsToggle->SetIsOnWithoutNotify(privacyOptions && consent.PersonalizedAdsAllowed());
    if (usageStatisticsToggle)
        usageStatisticsToggle->SetIsOnWithoutNotify(privacyOptions && consent.UsageStatisticsAllowed());
    ShowOptions(privacyOptions);
    if (acceptButton) acceptButton->onClick.AddListener([this] { Answer(true, true); });
    if (rejectButton) rejectButton->onClick.AddListener([this] { Answer(false, false); });
    if (optionsButton)
        optionsButton->onClick.AddListener([this] { ShowOptions(!(optionsPanel && optionsPanel->ActiveSelf())); });
    if (saveButton)
        saveButton->onClick.AddListener([this] {
            Answer(personalizedAdsToggle && personalizedAdsToggle->IsOn(),
                   usageStatisticsToggle && usageStatisticsToggle->IsOn());
        });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

void ConsentFormView::ShowOptions(bool shown) {
    if (optionsPanel) optionsPanel->SetActive(shown);
    if (messagePanel) messagePanel->SetActive(!shown);
}

void ConsentFormView::Answer(bool personalizedAds, bool usageStatistics) {
    ConsentInformation::Current().StoreFormAnswer(personalizedAds, usageStatistics);
    Close();
}

void ConsentFormView::Close() {
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    DialogLayer::Close(GetGameObject());
    if (closed) closed();
}
