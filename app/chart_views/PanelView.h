#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

// A view of the main scene that is a panel of its own, opened by a button of the top bar and
// closed by its close button (or by opening another view). Subclasses fill the panel when it
// opens and tidy up when it closes.
class PanelView : public engine::Component {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void Open();
    void Close();
    bool IsOpen() const { return panel && panel->ActiveSelf(); }

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> btnOpen;
    engine::Ref<engine::Button> btnClose;
    // Panels of the other views: opening this one closes them.
    std::vector<engine::Ref<engine::GameObject>> otherPanels;

protected:
    virtual void Opened() {}
    virtual void Closed() {}
};
