#pragma once
// Reading a picture back and comparing it with a reference, for the tests that draw: a share of
// pixels that differ by more than a tolerance in some channel, so that another compiler's or
// driver's rounding passes while a changed picture does not.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace picturetest {

inline std::optional<engine::Texture> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::Texture::Decode(bytes);
}

// The share of pixels whose colour differs from the expected one by more than `tolerance` in
// some channel; both pictures have the same size.
inline double MismatchShare(const engine::Texture& actual, const engine::Texture& expected, int tolerance) {
    int mismatched = 0;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
            auto a = actual.PixelAt(x, y);
            auto e = expected.PixelAt(x, y);
            for (int ch = 0; ch < 4; ++ch)
                if (std::abs(int(a[ch]) - int(e[ch])) > tolerance) {
                    ++mismatched;
                    break;
                }
        }
    return static_cast<double>(mismatched) / (static_cast<double>(actual.Width()) * actual.Height());
}

}  // namespace picturetest
