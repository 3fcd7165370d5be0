#include "app/ui/TabHighlight.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void TabHighlight::Fields(engine::FieldVisitor& v) {
    v.Field("_page", _page);
    v.Field("_label", _label);
    v.Field("_coveredBy", _coveredBy);
    v.Field("_openColor", _openColor);
    v.Field("_openLabelColor", _openLabelColor);
    v.Field("shownOpen", shownOpen, {.runtime = true});
}

void TabHighlight::Awake() {
    if (auto* picture = GetComponent<engine::Image>()) closedColor = picture->GetColor();
    if (_label) closedLabelColor = _label->GetColor();
}

void TabHighlight::LateUpdate() {
    bool open = _page && _page->ActiveInHierarchy();
    for (const auto& cover : _coveredBy)
        if (cover && cover->ActiveInHierarchy()) open = false;
    if (open != shownOpen) Show(open);
}

void TabHighlight::Show(bool open) {
    shownOpen = open;
    if (auto* picture = GetComponent<engine::Image>()) picture->SetColor(open ? _openColor : closedColor);
    if (_label) _label->SetColor(open ? _openLabelColor : closedLabelColor);
}
