#include "engine/render/Texture.h"

#include <stb_image.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

constexpr int CHANNELS = 4;

std::size_t ByteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * CHANNELS;
}

void CheckSize(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Texture: negative size " + std::to_string(width) + " x " + std::to_string(height));
    }
}

}  // namespace

Texture::Texture(int width, int height) : width(width), height(height) {
    CheckSize(width, height);
    pixels.assign(ByteCount(width, height), 0);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width(width), height(height), pixels(std::move(rgba)) {
    CheckSize(width, height);
    if (pixels.size() != ByteCount(width, height)) {
        throw std::invalid_argument("Texture: " + std::to_string(pixels.size()) + " bytes do not make " +
                                    std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
    }
}

std::optional<Texture> Texture::Decode(std::span<const std::uint8_t> encoded) {
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(encoded.data());
    const int size = static_cast<int>(encoded.size());
    int w = 0;
    int h = 0;
    int channelsInFile = 0;
    // The header alone tells the size, before any pixel memory is asked for.
    if (!stbi_info_from_memory(data, size, &w, &h, &channelsInFile)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &w, &h, &channelsInFile, CHANNELS), stbi_image_free);
    if (!decoded) return std::nullopt;
    const stbi_uc* first = decoded.get();
    return Texture(w, h, std::vector<std::uint8_t>(first, first + ByteCount(w, h)));
}

std::span<const std::uint8_t, 4> Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("Texture: pixel " + std::to_string(x) + ", " + std::to_string(y) + " is outside " +
                                std::to_string(width) + " x " + std::to_string(height));
    }
    std::size_t offset = ByteCount(width, y) + static_cast<std::size_t>(x) * CHANNELS;
    return std::span<const std::uint8_t, 4>(pixels.data() + offset, 4);
}

}  // namespace engine
