#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

class ResourceStore;

// Makes sprites of the assets' SVG and PNG files without decoding them: a sprite names its
// file and knows its size in pixels, read from the PNG header or from the SVG root
// element; the renderer rasterises the file when it first draws it.
namespace SpriteLoader {
// A sprite for the file; null when it is no PNG or SVG whose size can be read.
std::shared_ptr<Sprite> Load(const std::filesystem::path& file);

// The width and height of a PNG from its first 24 bytes (signature and IHDR chunk).
std::optional<Vec2> PngSize(std::span<const std::uint8_t> header);
// The size of an SVG drawing in pixels (96 per inch): its root element's width and
// height, or the viewBox's where those are absent or relative (a lone width or height
// keeps the viewBox's proportions).
std::optional<Vec2> SvgSize(std::string_view document);
}  // namespace SpriteLoader

// Lets the store load resources of kind "Sprite" from .svg and .png files.
void RegisterSpriteLoader(ResourceStore& store);

}  // namespace engine
