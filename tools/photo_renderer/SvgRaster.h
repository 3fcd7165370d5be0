#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An SVG document rasterised through SDL2_image, the loader the app itself uses, so that a
// picture rendered here looks exactly as it does on screen.
class SvgRaster {
public:
    struct Rgba {
        std::uint8_t r, g, b, a;
    };

    // Rasterises `svg` to fit `width` x `height` (aspect kept; 0 x 0 means the document's own
    // size). Throws std::runtime_error when SDL2_image cannot read it.
    SvgRaster(const std::string& svg, int width, int height);
    // The pixels of a PNG file (a rendered photo, to check it). Throws std::runtime_error when
    // the file cannot be read.
    static SvgRaster ReadPng(const std::filesystem::path& file);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgba Pixel(int x, int y) const;

    // Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
    // The same for any RGBA rows (top row first).
    static void SavePng(const std::vector<std::uint8_t>& rgba, int width, int height,
                        const std::filesystem::path& file);

private:
    SvgRaster() = default;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;  // RGBA, row by row
};
