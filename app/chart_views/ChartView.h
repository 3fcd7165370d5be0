#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/chart_views/PanelView.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollStrip.h"
#include "engine/ui/Text.h"

class Flute;
class NamingConventionProperty;

// The whole chart at a glance: a cell for every fingering of the current instrument, note by
// note with the standard fingering first and the alternatives beside it ("1 of 2"), each with
// its staff note, its name in the current convention and the fingering's picture (the photo
// that the main display's art makes). A tap on a cell selects that note and fingering in the
// main scene, through the controller's own steps, and sounds it; the current one is marked.
// The row follows the instrument, the convention and the language while the view is open.
// The export button prints the chart as a PDF into the data folder and says where.
class ChartView : public PanelView {
    SORVANE_COMPONENT(ChartView)
public:
    struct Cell {
        std::string noteName;
        int variant = 0;
        engine::Ref<engine::GameObject> object;
    };

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    const std::vector<Cell>& Cells() const { return cells; }
    // Selects the note and fingering of cell `index` and plays it, as a tap on it does.
    void Choose(size_t index);
    // Prints the current chart; the notice says where it went.
    void Export();

    engine::Ref<engine::RectTransform> cellsParent;
    std::shared_ptr<engine::Template> cellTemplate;
    engine::Ref<engine::ScrollStrip> strip;
    engine::Ref<engine::Button> btnExport;
    engine::Ref<engine::Text> txtNotice;

protected:
    void Opened() override;

private:
    // What the row shows; it is built again when this changes.
    std::string Shown() const;
    void Build();
    void Clear();
    void MarkCurrent();
    void AddCell(const Flute& flute, size_t note, int variant, const NamingConventionProperty* convention);

    std::vector<Cell> cells;
    std::string built;
    std::string exportedTo;  // the last chart written, for the dump
};
