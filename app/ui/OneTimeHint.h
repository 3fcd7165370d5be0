#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

// A hint that shows once, at the first start (not the two preference integers: the hints
// already shown are kept in the data folder's "hints.json"). `_panel` shows unless the hint's
// name is there, and it hides when the control it explains (`_dismissedBy`) is tapped, or after
// `_seconds` in sight. It is in sight while no dialog of the SDKs is open and none of
// `_coveredBy` (the pages, panels and views over it, the message that there is no chart) is
// shown: only then is it drawn and does its time run, and it is noted as shown (never to show
// again) the first time it is in sight.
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
    std::vector<engine::Ref<engine::GameObject>> _coveredBy;
    float _seconds = 12;

private:
    static std::filesystem::path File();
    static std::set<std::string> ShownHints();
    static void NoteShown(const std::string& name);
    void Hide();
    bool InSight() const;
    void Note();

    bool showing = false;
    bool noted = false;
    float shownFor = 0;
};
