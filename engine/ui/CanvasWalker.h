#pragma once
#include <functional>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

// A graphic of a canvas as seen from the canvas: what the canvas groups above it say.
struct UiElement {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    float alpha = 1;             // product of the alphas of the enabled canvas groups on and above it
    bool blocksRaycasts = true;  // false when an enabled canvas group on or above it lets pointers through
};

// Walks a canvas's graphics in drawing order (hierarchy order, parents before children),
// skipping inactive objects, disabled graphics and graphics without a RectTransform.
class CanvasWalker {
public:
    using Visitor = std::function<void(const UiElement&)>;
    static void Walk(const Canvas& canvas, const Visitor& visit);

private:
    static void WalkObject(const GameObject& object, float alpha, bool blocksRaycasts, const Visitor& visit);
};

}  // namespace engine
