#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

// Shows the notices of the NoticeBoard one at a time, each for `_seconds` of real time, on its
// own object's panel (shown only while a notice is up) with the text in `_label`. The
// component sits on an object that stays active (the panel is a child), so that it keeps
// watching the board.
class NoticeView : public engine::Component {
    SORVANE_COMPONENT(NoticeView)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _label;
    float _seconds = 2.5f;

private:
    void Show(bool shown);

    float shownFor = 0;
    bool showing = false;
};
