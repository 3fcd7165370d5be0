#include "app/ui/FitScaler.h"

#include <cmath>

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void FitScaler::Fields(engine::FieldVisitor& v) {
    v.Field("_padding", _padding, {.alias = paddingAlias});
    v.Field("_canvas", _canvas);
    v.Field("_max", _max);
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
}

void FitScaler::Awake() { _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform()); }

void FitScaler::Update() {
    if (!_rectTransform || !_canvas) return;
    engine::RectTransform& rect = *_rectTransform;
    const float fits = (Side(_canvas->SizeDelta()) - static_cast<float>(_padding)) / Side(rect.SizeDelta());
    if (!std::isfinite(fits)) return;
    // Clamped as a scene author's tool clamps: below 0 gives 0, above the largest the largest.
    const float target = fits < 0 ? 0 : (fits > _max ? _max : fits);
    const float f = target / Side(rect.LocalScale());
    if (!std::isfinite(f) || ResponsiveLayout::NearlyEqual(f, 1)) return;
    ResponsiveLayout::WriteLocalScale(rect, rect.LocalScale() * f);
}
