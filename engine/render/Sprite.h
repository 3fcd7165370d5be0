#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Resource.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture to draw: an image file of the assets (SVG or PNG, rasterised by the renderer)
// or a texture made at run time, with the part of it to show, its pivot and its scale.
class Sprite : public Resource {
public:
    static constexpr std::string_view ResourceKind = "Sprite";

    Sprite() = default;
    explicit Sprite(std::filesystem::path sourceFile) : file(std::move(sourceFile)) {}
    Sprite(std::shared_ptr<const Texture> pixels, Vec2 rectOrigin, Vec2 rectSize, Vec2 pivotPoint, float pixelsPer)
        : texture(std::move(pixels)), origin(rectOrigin), size(rectSize), pivot(pivotPoint), pixelsPerUnit(pixelsPer) {}

    const std::filesystem::path& File() const { return file; }
    const std::shared_ptr<const Texture>& GetTexture() const { return texture; }
    Vec2 RectOrigin() const { return origin; }
    Vec2 RectSize() const { return size; }  // in texture pixels; 0 when not known yet
    void SetRectSize(Vec2 s) { size = s; }
    Vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }

private:
    std::filesystem::path file;
    std::shared_ptr<const Texture> texture;
    Vec2 origin;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

}  // namespace engine
