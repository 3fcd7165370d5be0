#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A decoded image: width × height pixels of 8-bit red, green, blue and alpha, row by row from
// the top row down.
class Texture {
public:
    // Larger images are refused by Decode, so that a forged header cannot ask for gigabytes.
    static constexpr int MAX_SIDE = 8192;

    // A texture of fully transparent black pixels.
    Texture(int width, int height);
    // A texture with the given pixels; throws std::invalid_argument unless `rgba` holds
    // exactly width × height × 4 bytes.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // The image that `encoded` holds as an image file (PNG, JPEG, BMP, GIF, TGA), converted to
    // RGBA; none when the bytes are no image that the decoder accepts.
    static std::optional<Texture> Decode(std::span<const std::uint8_t> encoded);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // The four bytes of the pixel in column x of row y (0, 0 is the top left).
    std::span<const std::uint8_t, 4> PixelAt(int x, int y) const;

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
