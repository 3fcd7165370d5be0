#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

class ResourceStore;

// Makes sprites of the assets' SVG and PNG files without decoding them: a sprite names its
// file and knows its size in pixels, read from the PNG header or from the SVG root
// element; the renderer rasterises the file when it first draws it.
namespace SpriteLoader {
// No picture is larger than this many pixels a side: a larger declared size comes from a
// damaged or hostile file (and no renderer could hold the texture).
inline constexpr float MAX_SIDE = 16384;
// The largest SVG file read, which bounds the work of parsing and rasterising one picture (the
// app's largest is about 35 KB).
inline constexpr std::uintmax_t MAX_SVG_BYTES = 1u << 20;

// A sprite for the file; null, after a warning naming the file, when it is no PNG or SVG of a
// size that can be read and drawn.
std::shared_ptr<Sprite> Load(const std::filesystem::path& file);

// The width and height of a PNG from its first 24 bytes (signature and IHDR chunk).
std::optional<Vec2> PngSize(std::span<const std::uint8_t> header);
// The size of an SVG drawing in pixels (96 per inch): its root element's width and
// height, or the viewBox's where those are absent or relative (a lone width or height
// keeps the viewBox's proportions).
std::optional<Vec2> SvgSize(std::string_view document);
// The SVG document's size when it is one to draw (at most MAX_SIDE a side), or what is wrong.
Result<Vec2> DrawableSvgSize(std::string_view document);
}  // namespace SpriteLoader

// Lets the store load resources of kind "Sprite" from .svg and .png files.
void RegisterSpriteLoader(ResourceStore& store);

}  // namespace engine
