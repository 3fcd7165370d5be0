#include "app/ui/NoticeView.h"

#include "app/ui/NoticeBoard.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void NoticeView::Fields(engine::FieldVisitor& v) {
    v.Field("_panel", _panel);
    v.Field("_label", _label);
    v.Field("_seconds", _seconds);
    v.Field("showing", showing, {.runtime = true});
}

void NoticeView::Start() { Show(false); }

void NoticeView::Update() {
    if (showing) {
        shownFor += engine::Time::UnscaledDeltaTime();
        if (shownFor < _seconds) return;
        Show(false);
    }
    std::optional<std::string> next = NoticeBoard::Take();
    if (!next) return;
    if (_label) _label->SetText(*next);
    shownFor = 0;
    Show(true);
}

void NoticeView::Show(bool shown) {
    showing = shown;
    if (_panel) _panel->SetActive(shown);
}
