#pragma once
#include <utility>

#include "engine/render/DrawList.h"

namespace engine {

// A screen that shows one draw list at a time: the list last shown stays its content (an
// empty one at first). A window draws a new list at once; an offscreen or headless screen keeps
// it for a capture, or for tests to look at.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    const DrawList& Shown() const { return shown; }
    void Show(DrawList list) {
        shown = std::move(list);
        OnShown();
    }
    // Draws the shown list again (the window was exposed or its renderer lost its textures).
    virtual void Redraw() {}

protected:
    // Called when Show changed the content.
    virtual void OnShown() {}

private:
    DrawList shown;
};

}  // namespace engine
