#include "sdk/ads/BannerPlacement.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

void BannerPlacement::Update() {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return;
    const float units = canvas->ScaleFactor();
    const engine::Platform::Insets insets = engine::Screen::SafeAreaInsets();
    // Towards the screen's middle from each edge the anchor touches; a centred axis stays centred.
    auto offset = [&](float a, int lowInset, int highInset) {
        if (a <= 0) return margin + static_cast<float>(lowInset) / units;
        if (a >= 1) return -(margin + static_cast<float>(highInset) / units);
        return 0.0f;
    };
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(
        {offset(anchor.x, insets.left, insets.right), offset(anchor.y, insets.bottom, insets.top)});
}
