#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

// A hint that shows once, at the first start (not the two preference integers: the hints
// already shown are kept in the data folder's "hints.json"). `_panel` shows unless the hint's
// name is there; it is then noted there at once, so that it never shows again, and it hides
// when the control it explains (`_dismissedBy`) is tapped, or after `_seconds`.
class OneTimeHint : public engine::Component {
    SORVANE_COMPONENT(OneTimeHint)
public:
    static constexpr const char* FILE_NAME = "hints.json";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    std::string _hintName;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Button> _dismissedBy;
    float _seconds = 12;

private:
    static std::filesystem::path File();
    static std::set<std::string> ShownHints();
    static void NoteShown(const std::string& name);
    void Hide();

    bool showing = false;
    float shownFor = 0;
};
