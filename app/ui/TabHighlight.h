#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Shows on a tab whether what it opens is open: while `_page` is shown, the tab's picture (the
// image on its own object) takes the accent colour and its label the surface colour; otherwise
// both are as the scene has them. While one of `_coveredBy` (a view over the page) is shown, the
// page is out of sight and the tab shows it closed.
class TabHighlight : public engine::Component {
    SORVANE_COMPONENT(TabHighlight)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> _page;
    engine::Ref<engine::Text> _label;
    std::vector<engine::Ref<engine::GameObject>> _coveredBy;
    engine::Color _openColor{0.180f, 0.490f, 0.420f, 1};
    engine::Color _openLabelColor{1.0f, 0.988f, 0.965f, 1};

private:
    void Show(bool open);

    bool shownOpen = false;
    engine::Color closedColor = engine::Color::White();
    engine::Color closedLabelColor = engine::Color::White();
};
