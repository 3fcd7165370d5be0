#include "app/three_d/ViewpointCaption.h"

#include "app/three_d/ControlCamera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "sdk/localization/Localization.h"

void ViewpointCaption::Fields(engine::FieldVisitor& v) {
    v.Field("_name", _name);
    v.Field("_numeral", _numeral);
    v.Field("_phrases", _phrases);
    v.Field("shownPosition", shownPosition, {.runtime = true});
}

void ViewpointCaption::LateUpdate() {
    // The camera comes with the 3D instrument, which the scene creates after its own objects.
    if (!camera)
        if (engine::World* world = engine::World::CurrentOrNull()) {
            auto cameras = world->FindObjectsOfType<ControlCamera>();
            if (!cameras.empty()) camera = engine::Ref<ControlCamera>(cameras.front());
        }
    if (!camera || !_name) return;
    int position = camera->IsCameraFree() ? -1 : camera->CurrentPosition();
    if (position == shownPosition && shownLanguage == Localization::CurrentLanguageName()) return;
    shownPosition = position;
    shownLanguage = Localization::CurrentLanguageName();
    bool named = position >= 0 && position < static_cast<int>(_phrases.size());
    _name->SetText(named ? Localization::Get(_phrases[static_cast<size_t>(position)]) : std::string());
    FitNumeral(camera->IsCameraFree());
}

void ViewpointCaption::FitNumeral(bool free) {
    const auto* caption = dynamic_cast<const engine::RectTransform*>(GetTransform());
    if (!_numeral || !caption) return;
    if (numeralWidth < 0) numeralWidth = _numeral->SizeDelta().x;
    // As far from the caption's right edge as the numeral is from its left one.
    const float width = free ? caption->RectWidth() - 2 * _numeral->AnchoredPosition().x : numeralWidth;
    if (width != _numeral->SizeDelta().x) _numeral->SetSizeDelta({width, _numeral->SizeDelta().y});
}
