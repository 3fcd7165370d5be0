#include "tools/main_scene/SceneNode.h"

#include <cmath>

#include "engine/core/Tidy.h"

namespace {

Json Pair(V2 v) { return Json::array({engine::Tidy(v.x), engine::Tidy(v.y)}); }

}  // namespace

Placement Placement::TopLeft(double left, double top, double width, double height) {
    return {{0, 1}, {0, 1}, {0, 1}, {left, -top}, {width, height}};
}

Placement Placement::TopRight(double right, double top, double width, double height) {
    return {{1, 1}, {1, 1}, {1, 1}, {-right, -top}, {width, height}};
}

Placement Placement::BottomLeft(double left, double bottom, double width, double height) {
    return {{0, 0}, {0, 0}, {0, 0}, {left, bottom}, {width, height}};
}

Placement Placement::Centred(V2 offset, V2 size) { return {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, offset, size}; }

Placement Placement::Fill(double inset) { return {{0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-2 * inset, -2 * inset}}; }

Placement Placement::TopBand(double top, double height, double leftMargin, double rightMargin) {
    return {{0, 1}, {1, 1}, {0.5, 1}, {(leftMargin - rightMargin) / 2, -top}, {-(leftMargin + rightMargin), height}};
}

Placement Placement::BottomBand(double bottom, double height, double leftMargin, double rightMargin) {
    return {{0, 0}, {1, 0}, {0.5, 0}, {(leftMargin - rightMargin) / 2, bottom}, {-(leftMargin + rightMargin), height}};
}

Placement Placement::Turned(double degrees) const {
    Placement p = *this;
    p.angle = degrees;
    return p;
}

Placement Placement::Scaled(double factor) const {
    Placement p = *this;
    p.scale = factor;
    return p;
}

Json Placement::ToJson() const {
    Json rect = {{"type", "RectTransform"}, {"anchorMin", Pair(anchorMin)},       {"anchorMax", Pair(anchorMax)},
                 {"pivot", Pair(pivot)},    {"anchoredPosition", Pair(position)}, {"sizeDelta", Pair(size)}};
    if (angle != 0.0) rect["localEulerAngles"] = Json::array({0, 0, engine::Tidy(angle)});
    if (scale != 1.0) rect["localScale"] = Json::array({engine::Tidy(scale), engine::Tidy(scale), 1});
    return rect;
}

SceneNode::SceneNode(std::string name) : name(std::move(name)) {}

SceneNode& SceneNode::Tag(const std::string& value) {
    tag = value;
    return *this;
}

SceneNode& SceneNode::Layer(int value) {
    layer = value;
    return *this;
}

SceneNode& SceneNode::Inactive() {
    active = false;
    return *this;
}

SceneNode& SceneNode::Rect(const Placement& placement) { return Component(placement.ToJson()); }

SceneNode& SceneNode::Component(Json component) {
    components.push_back(std::move(component));
    return *this;
}

SceneNode& SceneNode::Child(SceneNode child) {
    children.push_back(std::move(child));
    return *this;
}

Json SceneNode::ToJson() const {
    Json object = {{"name", name}};
    if (!tag.empty()) object["tag"] = tag;
    if (layer != 0) object["layer"] = layer;
    if (!active) object["active"] = false;
    object["components"] = Json::array();
    for (const Json& c : components) object["components"].push_back(c);
    if (!children.empty()) {
        object["children"] = Json::array();
        for (const SceneNode& child : children) object["children"].push_back(child.ToJson());
    }
    return object;
}

namespace Components {

Json Image(const std::string& sprite, const std::string& color, bool raycastTarget, bool preserveAspect) {
    Json image = {{"type", "Image"}};
    if (!sprite.empty()) image["sprite"] = sprite;
    if (!color.empty()) image["color"] = color;
    image["raycastTarget"] = raycastTarget;
    if (preserveAspect) image["preserveAspect"] = true;
    return image;
}

Json Fill(const std::string& color, bool raycastTarget) { return Image("", color, raycastTarget); }

Json Text(const std::string& text, double fontSize, int alignment, const std::string& color, bool bold, bool wrap) {
    Json label = {{"type", "Text"},         {"text", text},   {"fontSize", fontSize},
                  {"alignment", alignment}, {"color", color}, {"wrap", wrap}};
    if (bold) label["bold"] = true;
    return label;
}

Json Button() { return {{"type", "Button"}}; }

Json LocalizedText(const std::string& phrase) { return {{"type", "LocalizedText"}, {"phrase", phrase}}; }

}  // namespace Components
