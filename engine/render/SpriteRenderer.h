#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite in the world at its transform, tinted by a colour.
class SpriteRenderer : public Component {
    SORVANE_COMPONENT(SpriteRenderer)
public:
    void Fields(FieldVisitor& v) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    int SortingOrder() const { return sortingOrder; }

private:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
};

}  // namespace engine
