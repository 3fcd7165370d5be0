/*
 * Opens and closes a panel by its object's active flag, which is also the sole record of whether
 * it is open. Start wires the buttons, so a subclass that overrides it must call it.
 */
#include "app/chart_views/PanelView.h"

#include "engine/scene/FieldVisitor.h"

void PanelView::Fields(engine::FieldVisitor& v) {
    v.Field("panel", panel);
    v.Field("btnOpen", btnOpen);
    v.Field("btnClose", btnClose);
    v.Field("otherPanels", otherPanels);
}

void PanelView::Start() {
    if (btnOpen) btnOpen->onClick.AddListener([this] { IsOpen() ? Close() : Open(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void PanelView::Open() {
    // Opening an open panel does nothing, so Opened runs once per opening.
    if (!panel || IsOpen()) return;
    for (auto& other : otherPanels) {
        if (!other || !other->ActiveSelf()) continue;
        // The other view closes through its own component, so that it tidies up.
        for (PanelView* view : GetGameObject()->GetComponents<PanelView>())
            if (view != this && view->panel.Get() == other.Get()) view->Close();
    }
    // The flag changes before the hook runs, here and in Close, so IsOpen already gives the new
    // state inside Opened and Closed.
    panel->SetActive(true);
    Opened();
}

void PanelView::Close() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    Closed();
}
