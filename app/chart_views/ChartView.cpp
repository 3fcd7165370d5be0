/*
 * Fills a row with one cell for each fingering of the selected flute, keeps it in step with the
 * main scene, and prints the same chart on request. Opening builds the row; while the view is
 * open, Update compares the key from Shown with the one stored in built, rebuilds when they
 * differ, and then refreshes the mark. A tap goes through Choose to MainSceneController, and the
 * mark is read back from that controller, so the view holds no selection of its own.
 */
#include "app/chart_views/ChartView.h"

#include "app/chart_print/ChartContent.h"
#include "app/chart_print/PrintLibrary.h"
#include "app/chart_views/ChartExport.h"
#include "app/chart_views/SelectedChart.h"
#include "app/main_scene/MainSceneController.h"
#include "engine/assets/ResourceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/World.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "sdk/localization/Localization.h"

namespace {

constexpr const char* PRINT_LIBRARY_MISSING = "Printing needs cairo and librsvg, which are not installed.";

// Gives null when there is no current resource store; SetSprite hands that on to the image.
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    return store ? store->Load<engine::Sprite>(path) : nullptr;
}

// A template without this child, or whose child has no Text, is left as it is, so a cell design
// may omit parts.
void SetText(engine::GameObject& cell, const char* child, const std::string& text) {
    if (engine::GameObject* object = cell.FindChild(child))
        if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
}

void SetSprite(engine::GameObject& cell, const char* child, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::GameObject* object = cell.FindChild(child))
        if (auto* image = object->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
}

}  // namespace

void ChartView::Fields(engine::FieldVisitor& v) {
    PanelView::Fields(v);
    v.Field("cellsParent", cellsParent);
    v.Field("cellTemplate", cellTemplate);
    v.Field("strip", strip);
    v.Field("btnExport", btnExport);
    v.Field("txtNotice", txtNotice);
    v.Field("built", built, {.runtime = true});
    v.Field("exportedTo", exportedTo, {.runtime = true});
}

void ChartView::Start() {
    PanelView::Start();
    if (btnExport) btnExport->onClick.AddListener([this] { Export(); });
}

void ChartView::Opened() {
    // The notice of an earlier export would otherwise still stand when the view is opened again.
    if (txtNotice) txtNotice->SetText("");
    Build();
}

void ChartView::Update() {
    if (!IsOpen()) return;
    if (Shown() != built) Build();
    // Needed in every frame because the key from Shown leaves out the note and the fingering: a
    // change of either moves the mark without rebuilding the row.
    MarkCurrent();
}

// Joins what the cells' contents depend on into one key: instrument "Alto", convention "Latin" and
// language "English" give "Alto|Latin|English". The language counts because the variant label is a
// translated phrase. Without a scene the key is empty, which equals the initial value of built.
std::string ChartView::Shown() const {
    const MainSceneController* scene = MainSceneController::Instance();
    if (!scene) return "";
    return scene->CurrentFluteName() + "|" + scene->CurrentNamingConvention() + "|" +
           Localization::CurrentLanguageName();
}

void ChartView::Clear() {
    engine::World& world = engine::World::Current();
    for (Cell& cell : cells) {
        // The reference is empty if the object has already gone; there is then nothing to destroy.
        if (!cell.object) continue;
        // Out of the row's layout at once; the object itself goes at the end of the frame.
        cell.object->SetActive(false);
        world.Destroy(cell.object.Get());
    }
    cells.clear();
}

void ChartView::Build() {
    Clear();
    // Stored before the early return below, so that a chart that can't be built is not tried again
    // in every frame, but only once the key changes.
    built = Shown();
    SelectedChart chart = SelectedChart::Current();
    if (!chart.flute || !cellTemplate || !cellsParent) return;
    for (size_t n = 0; n < chart.flute->notes.size(); ++n)
        for (size_t v = 0; v < chart.flute->notes[n].noteVariants.size(); ++v)
            AddCell(*chart.flute, n, static_cast<int>(v), chart.convention);
    // Laid out now, so that the first frame shown has the row in place.
    if (auto* layout = cellsParent->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) layout->SetLayout();
    // Has to come before the loop below, which recognises the current cell by its active
    // "Selected" child, and after the layout, so that the strip centres on a cell already in its
    // place.
    MarkCurrent();
    // The current fingering's cell in sight.
    for (const Cell& cell : cells) {
        engine::GameObject* mark = cell.object ? cell.object->FindChild("Selected") : nullptr;
        auto* rect = cell.object ? dynamic_cast<engine::RectTransform*>(cell.object->GetTransform()) : nullptr;
        if (mark && mark->ActiveSelf() && rect && strip) strip->CenterOn(*rect);
    }
}

void ChartView::AddCell(const Flute& flute, size_t noteIndex, int variant, const NamingConventionProperty* convention) {
    const Note& note = flute.notes[noteIndex];
    engine::GameObject* object = engine::World::Current().Instantiate(*cellTemplate);
    if (!object) return;
    object->GetTransform()->SetParent(cellsParent.Get(), false);
    // Named after what it shows, so that a script can tap it: "C#5 2" is C#5's second fingering.
    object->SetName(note.name + " " + std::to_string(variant + 1));
    // The label is for notes with a choice of fingerings: variant 1 of 3 fills the phrase with "2"
    // and "3", while a note with a single fingering gets an empty text.
    const int count = static_cast<int>(note.noteVariants.size());
    SetText(*object, "Name", convention ? convention->GetNoteName(note.name) : note.name);
    SetText(*object, "Variant",
            count > 1 ? FillPhrase(ChartContent::VariantPhrase(), {std::to_string(variant + 1), std::to_string(count)})
                      : "");
    SetSprite(*object, "Staff", SpriteAt("Sprites/Staff/" + note.staffNoteName));
    SetSprite(*object, "Photo", SpriteAt("FlutePhotos/" + note.noteVariants[static_cast<size_t>(variant)].photoName));
    // Taken before the push, so it is the position that the new cell gets. The listener captures
    // this number rather than a reference to the cell, because the vector may move its elements as
    // it grows.
    const size_t index = cells.size();
    cells.push_back({note.name, variant, object});
    if (auto* button = object->GetComponent<engine::Button>())
        button->onClick.AddListener([this, index] { Choose(index); });
}

void ChartView::MarkCurrent() {
    const MainSceneController* scene = MainSceneController::Instance();
    const Note* current = scene ? scene->CurrentNote() : nullptr;
    for (Cell& cell : cells) {
        if (!cell.object) continue;
        // Compares by name and variant number, so the cells hold no pointers into the flute's
        // data. A non-null current implies a scene, which makes the last call valid; with no
        // current note every mark is switched off.
        const bool selected = current && cell.noteName == current->name && cell.variant == scene->CurrentVariantIndex();
        if (engine::GameObject* mark = cell.object->FindChild("Selected")) mark->SetActive(selected);
    }
}

void ChartView::Choose(size_t index) {
    MainSceneController* scene = MainSceneController::Instance();
    // Callers other than the cells' buttons may pass any index; one past the end does nothing.
    if (!scene || index >= cells.size()) return;
    const Cell& cell = cells[index];
    scene->SetNoteByName(cell.noteName);
    // The fingering is reached by stepping: variant 2 takes two calls, variant 0 none. This counts
    // on SetNoteByName leaving the note at its first fingering.
    for (int v = 0; v < cell.variant; ++v) scene->NextVariant();
    scene->PlayCurrentNote();
    MarkCurrent();
}

void ChartView::Export() {
    SelectedChart chart = SelectedChart::Current();
    engine::ResourceStore* store = engine::ResourceStore::Current();
    engine::Platform* platform = engine::Platform::Current();
    if (!chart.flute || !store || !platform) return;
    // The name depends on the instrument alone, so exporting the same one again goes to the same
    // path, whatever the convention.
    const std::filesystem::path file = platform->DataDirectory() / ("Sorvane-" + chart.flute->name + ".pdf");
    engine::Result<int> pages = ChartExport::Write(store->Root(), *chart.flute, chart.convention, {}, file);
    std::string notice;
    if (pages) {
        // Set on success only; after a failed export it still holds the last chart written.
        exportedTo = file.string();
        notice = FillPhrase(ChartContent::Phrase("ChartSaved", "Saved: {0}"), {file.string()});
    } else {
        engine::Log::Warning("The chart could not be printed: " + pages.Error());
        // Shared keeps the outcome of its first load, so asking again is cheap and tells missing
        // libraries apart from a chart that failed for another reason.
        notice = PrintLibrary::Shared() ? ChartContent::Phrase("ChartNotSaved", "The chart could not be saved.")
                                        : ChartContent::Phrase("ChartNoPrintLibrary", PRINT_LIBRARY_MISSING);
    }
    if (txtNotice) txtNotice->SetText(notice);
}
