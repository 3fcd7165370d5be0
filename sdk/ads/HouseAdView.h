#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseAdInventory.h"

// The drawn house ad of a banner or interstitial template: it writes an inventory ad into its
// picture and labels, and opens the ad's link when its action button is tapped (the whole
// banner; the interstitial's action button), then calls onAction. The close button calls
// onClosed.
class HouseAdView : public engine::Component {
    SORVANE_COMPONENT(HouseAdView)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Present(const HouseAdInventory::Ad& shown);

    std::function<void()> onAction;
    std::function<void()> onClosed;

    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> actionLabel;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Button> closeButton;

private:
    HouseAdInventory::Ad ad;
};
