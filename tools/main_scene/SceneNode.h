#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

// A point or a size in canvas units.
struct V2 {
    double x = 0.0;
    double y = 0.0;
};

// Placement of a UI rectangle against its parent, as the scene document stores it.
struct Placement {
    V2 anchorMin{0.5, 0.5};
    V2 anchorMax{0.5, 0.5};
    V2 pivot{0.5, 0.5};
    V2 position;        // anchored position
    V2 size{100, 100};  // size delta
    double angle = 0;   // local rotation about the axis into the screen, degrees
    double scale = 1;   // uniform local scale in the screen's plane

    // A rectangle `size` whose top left corner is `left` units right of and `top` units
    // below its parent's top left corner.
    static Placement TopLeft(double left, double top, double width, double height);
    // The same measured from the parent's top right corner (`right` to the rectangle's right edge).
    static Placement TopRight(double right, double top, double width, double height);
    // The same measured from the parent's bottom left corner (`bottom` to the rectangle's bottom edge).
    static Placement BottomLeft(double left, double bottom, double width, double height);
    // A rectangle whose centre is `offset` from its parent's centre.
    static Placement Centred(V2 offset, V2 size);
    // Filling the parent less `inset` on every side.
    static Placement Fill(double inset = 0);
    // The parent's full width less the margins, `top` below its top edge, `height` high.
    static Placement TopBand(double top, double height, double leftMargin = 0, double rightMargin = 0);
    // The same against the parent's bottom edge.
    static Placement BottomBand(double bottom, double height, double leftMargin = 0, double rightMargin = 0);

    Placement Turned(double degrees) const;
    Placement Scaled(double factor) const;
    Json ToJson() const;
};

// One object of a scene or template document: name, tag, active state, components and
// children, built in the order the document lists them.
class SceneNode {
public:
    explicit SceneNode(std::string name);

    SceneNode& Tag(const std::string& tag);
    // The object layer that cameras choose what they draw by (0 unless set).
    SceneNode& Layer(int layer);
    SceneNode& Inactive();
    SceneNode& Rect(const Placement& placement);
    SceneNode& Component(Json component);
    SceneNode& Child(SceneNode child);

    const std::string& Name() const { return name; }
    Json ToJson() const;

private:
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    std::vector<Json> components;
    std::vector<SceneNode> children;
};

// Component entries of the engine's and the SDK's types.
namespace Components {

Json Image(const std::string& sprite, const std::string& color = "", bool raycastTarget = false,
           bool preserveAspect = false);
// A plain colour rectangle.
Json Fill(const std::string& color, bool raycastTarget = false);
Json Text(const std::string& text, double fontSize, int alignment, const std::string& color, bool bold = false,
          bool wrap = false);
Json Button();
// A label that shows a phrase of the current language; `fallback` stays when the phrase has no text.
Json LocalizedText(const std::string& phrase);

}  // namespace Components

// Text alignments as the engine numbers them.
namespace Align {
constexpr int UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
              LowerLeft = 6, LowerCenter = 7, LowerRight = 8;
}
