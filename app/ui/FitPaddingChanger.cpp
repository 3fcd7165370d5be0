#include "app/ui/FitPaddingChanger.h"

#include "app/ui/FitScaler.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void FitPaddingChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_aspectThreshold", _aspectThreshold);
    v.Field("_paddingAfter", _paddingAfter);
    VisitFound(v);
    v.Field("_scaler", _scaler, {.runtime = true});
    v.Field("_normalPadding", normalPadding, {.runtime = true});
}

void FitPaddingChanger::Capture(engine::RectTransform& /*rect*/) {
    _scaler = GetGameObject()->GetComponent<FitScaler>();
    if (_scaler) normalPadding = _scaler->Padding();
}

void FitPaddingChanger::Apply(engine::RectTransform& /*rect*/, float aspect) {
    if (_scaler) _scaler->SetPadding(aspect >= _aspectThreshold ? _paddingAfter : normalPadding);
}
