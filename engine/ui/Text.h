#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UTF-8 text label inside its RectTransform.
class Text : public Graphic {
    SORVANE_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    void Fields(FieldVisitor& v) override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float size) { fontSize = size; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment a) { alignment = a; }
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }
    bool Bold() const { return bold; }
    void SetBold(bool value) { bold = value; }
    // Whether the text is drawn smaller where it would not fit its box at its size (never
    // larger): a label that shows names of any length.
    bool BestFit() const { return bestFit; }
    void SetBestFit(bool value) { bestFit = value; }

private:
    std::string text;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool bestFit = false;
};

}  // namespace engine
