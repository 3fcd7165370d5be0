#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when it has none) filling its RectTransform.
class Image : public Graphic {
    SORVANE_COMPONENT(Image)
public:
    void Fields(FieldVisitor& v) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

private:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
};

}  // namespace engine
