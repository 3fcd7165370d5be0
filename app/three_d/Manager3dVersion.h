#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

// Where a rectangle of the 2D chart stands instead in the 3D variant: its anchors, pivot and
// anchored position.
struct PlaceIn3d {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    void Fields(engine::FieldVisitor& v);
};

// The main scene's variant: when Is3D is set, enabling it builds the 3D variant (the
// "3DInstrument" template at the scene's root), hides the 2D part of the top bar and shows
// the scene's objects of the 3D variant. The variant the user last switched to (remembered in
// the preferences) wins over the scene's value; it is applied at creation, so the scene lists
// this component's object before those that read Is3D at their creation.
class Manager3dVersion : public engine::Component {
    SORVANE_COMPONENT(Manager3dVersion)
public:
    static constexpr const char* REMEMBERED_VARIANT_KEY = "VARIANT_3D";

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    // The scene's marker, or null.
    static Manager3dVersion* InScene();
    // Remembers the variant that the main scene opens in from now on.
    static void Remember(bool is3D);

    bool Is3D = false;
    // Shown in the 3D variant only: the 3D part of the top bar, the 3D view's controls.
    std::vector<engine::Ref<engine::GameObject>> shownIn3D;
    // Hidden in the 3D variant: what stands for the 2D chart only (the legend's chart markers).
    std::vector<engine::Ref<engine::GameObject>> hiddenIn3D;
    // Placed otherwise in the 3D variant: the maker's logo, which the 2D chart keeps under the
    // instrument picture, goes to the corner below the 3D view's caption.
    std::vector<PlaceIn3d> placedIn3D;
};
