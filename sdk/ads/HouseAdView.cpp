#include "sdk/ads/HouseAdView.h"

#include "engine/assets/ResourceStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/ads/HouseAdsState.h"
#include "sdk/localization/Localization.h"

namespace {

// The phrase's text, or the phrase itself when it has none.
std::string Phrase(const std::string& name) {
    std::string text = Localization::Get(name);
    return text.empty() ? name : text;
}

}  // namespace

void HouseAdView::Fields(engine::FieldVisitor& v) {
    v.Field("picture", picture);
    v.Field("title", title);
    v.Field("text", text);
    v.Field("actionLabel", actionLabel);
    v.Field("actionButton", actionButton);
    v.Field("closeButton", closeButton);
    v.Field("adName", ad.name, {.runtime = true});
    v.Field("link", ad.link, {.runtime = true});
}

void HouseAdView::Awake() {
    if (actionButton)
        actionButton->onClick.AddListener([this] {
            HouseAdsState::Get().Open(ad);
            if (onAction) onAction();
        });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            if (onClosed) onClosed();
        });
}

void HouseAdView::Present(const HouseAdInventory::Ad& shown) {
    ad = shown;
    if (title) title->SetText(Phrase(ad.title));
    if (text) text->SetText(Phrase(ad.text));
    if (actionLabel && !ad.action.empty()) actionLabel->SetText(Phrase(ad.action));
    engine::ResourceStore* store = engine::ResourceStore::Current();
    if (picture && store && !ad.picture.empty()) picture->SetSprite(store->Load<engine::Sprite>(ad.picture));
}
