#include "tools/photo_renderer/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The pixels of a loaded picture as RGBA rows, top row first.
std::vector<std::uint8_t> RgbaRows(SDL_Surface* loaded, int& width, int& height) {
    Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        throw std::runtime_error(std::string("pixel conversion failed: ") + SDL_GetError());
    }
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, static_cast<std::size_t>(width) * 4);
    }
    return pixels;
}

}  // namespace

SvgRaster::SvgRaster(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    Surface loaded(width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_LoadSVG_RW(source),
                   SDL_FreeSurface);
    SDL_RWclose(source);
    if (!loaded) {
        throw std::runtime_error(std::string("SVG not readable: ") + IMG_GetError());
    }
    _pixels = RgbaRows(loaded.get(), _width, _height);
}

SvgRaster SvgRaster::ReadPng(const std::filesystem::path& file) {
    Surface loaded(IMG_Load(file.string().c_str()), SDL_FreeSurface);
    if (!loaded) {
        throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
    }
    SvgRaster picture;
    picture._pixels = RgbaRows(loaded.get(), picture._width, picture._height);
    return picture;
}

SvgRaster::Rgba SvgRaster::Pixel(int x, int y) const {
    const std::uint8_t* p =
        &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void SvgRaster::SavePng(const std::filesystem::path& file) const { SavePng(_pixels, _width, _height, file); }

void SvgRaster::SavePng(const std::vector<std::uint8_t>& pixels, int width, int height,
                        const std::filesystem::path& file) {
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}
