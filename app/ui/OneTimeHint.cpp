#include "app/ui/OneTimeHint.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "sdk/common/DialogLayer.h"

namespace {
constexpr std::uintmax_t MAX_FILE_SIZE = 64 * 1024;
}

void OneTimeHint::Fields(engine::FieldVisitor& v) {
    v.Field("_hintName", _hintName);
    v.Field("_panel", _panel);
    v.Field("_dismissedBy", _dismissedBy);
    v.Field("_coveredBy", _coveredBy);
    v.Field("_seconds", _seconds);
    v.Field("showing", showing, {.runtime = true});
}

void OneTimeHint::Start() {
    if (_dismissedBy) _dismissedBy->onClick.AddListener([this] { Hide(); });
    showing = !_hintName.empty() && !ShownHints().contains(_hintName);
    if (_panel) _panel->SetActive(showing);
}

void OneTimeHint::Update() {
    const bool inSight = showing && InSight();
    if (_panel) _panel->SetActive(inSight);
    if (!inSight) return;
    Note();
    shownFor += engine::Time::UnscaledDeltaTime();
    if (shownFor >= _seconds) Hide();
}

void OneTimeHint::Hide() {
    if (showing) Note();  // a tap on what it explains: it was seen
    showing = false;
    if (_panel) _panel->SetActive(false);
}

void OneTimeHint::Note() {
    if (!noted) NoteShown(_hintName);
    noted = true;
}

bool OneTimeHint::InSight() const {
    if (DialogLayer::AnyOpen()) return false;
    for (const auto& cover : _coveredBy)
        if (cover && cover->ActiveInHierarchy()) return false;
    return true;
}

std::filesystem::path OneTimeHint::File() {
    const engine::Platform* platform = engine::Platform::Current();
    return platform ? platform->DataDirectory() / FILE_NAME : std::filesystem::path();
}

// An unreadable or damaged file counts as no hint shown: a hint more is better than none.
std::set<std::string> OneTimeHint::ShownHints() {
    std::set<std::string> shown;
    auto text = engine::AtomicFile::ReadSmall(File(), MAX_FILE_SIZE);
    if (!text) return shown;
    engine::Json document = engine::Json::parse(*text, nullptr, false);
    if (document.is_object() && document.value("shown", engine::Json::array()).is_array())
        for (const auto& name : document["shown"])
            if (name.is_string()) shown.insert(name.get<std::string>());
    return shown;
}

void OneTimeHint::NoteShown(const std::string& name) {
    std::set<std::string> shown = ShownHints();
    shown.insert(name);
    engine::Json document = {{"shown", shown}};
    if (auto written = engine::AtomicFile::Replace(File(), document.dump(2) + "\n"); !written)
        engine::Log::Warning("Could not note the hint \"" + name + "\" as shown: " + written.Error());
}
