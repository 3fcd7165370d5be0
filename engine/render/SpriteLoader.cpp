#include "engine/render/SpriteLoader.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The root element of an SVG is near the start; a larger prefix is not searched.
constexpr std::streamsize SVG_PREFIX = 64 * 1024;

std::uint32_t BigEndian32(std::span<const std::uint8_t> b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
}

std::string ReadPrefix(const std::filesystem::path& file, std::streamsize limit) {
    std::ifstream in(file, std::ios::binary);
    std::string data(static_cast<size_t>(limit), '\0');
    in.read(data.data(), limit);
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// The value of an attribute inside a start tag, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

std::optional<float> Number(std::string_view& text) {
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == ','))
        text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

// A length in pixels; none for relative lengths (percentages) and unknown units.
std::optional<float> Length(std::optional<std::string_view> attribute) {
    if (!attribute) return std::nullopt;
    std::string_view text = *attribute;
    auto value = Number(text);
    if (!value) return std::nullopt;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    static constexpr std::pair<std::string_view, float> UNITS[] = {
        {"", 1}, {"px", 1}, {"pt", 96.0f / 72}, {"pc", 16}, {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f}, {"in", 96}};
    for (auto [unit, factor] : UNITS)
        if (text == unit) return *value * factor;
    return std::nullopt;
}

std::optional<Vec2> ViewBoxSize(std::optional<std::string_view> attribute) {
    if (!attribute) return std::nullopt;
    std::string_view text = *attribute;
    std::optional<float> values[4];
    for (auto& v : values) v = Number(text);
    if (!values[3] || *values[2] <= 0 || *values[3] <= 0) return std::nullopt;
    return Vec2{*values[2], *values[3]};
}

std::string Pixels(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The size when it is one to draw, or what is wrong with it.
Result<Vec2> DrawableSize(std::optional<Vec2> size) {
    if (!size) return Failure{"is no PNG or SVG picture of a known size"};
    if (size->x > SpriteLoader::MAX_SIDE || size->y > SpriteLoader::MAX_SIDE)
        return Failure{"declares " + Pixels(size->x) + " x " + Pixels(size->y) + " pixels, more than " +
                       Pixels(SpriteLoader::MAX_SIDE) + " a side"};
    return *size;
}

}  // namespace

std::optional<Vec2> SpriteLoader::PngSize(std::span<const std::uint8_t> header) {
    if (header.size() < 24 || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), header.begin()))
        return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") return std::nullopt;
    std::uint32_t width = BigEndian32(header.subspan(16, 4));
    std::uint32_t height = BigEndian32(header.subspan(20, 4));
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Vec2> SpriteLoader::SvgSize(std::string_view document) {
    size_t start = document.find("<svg");
    while (start != std::string_view::npos && start + 4 < document.size() &&
           !std::isspace(static_cast<unsigned char>(document[start + 4])) && document[start + 4] != '>')
        start = document.find("<svg", start + 1);
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = document.substr(start, end - start);

    std::optional<float> width = Length(Attribute(tag, "width"));
    std::optional<float> height = Length(Attribute(tag, "height"));
    std::optional<Vec2> box = ViewBoxSize(Attribute(tag, "viewBox"));
    if (width && height && *width > 0 && *height > 0) return Vec2{*width, *height};
    if (!box) return std::nullopt;
    if (width && *width > 0) return Vec2{*width, *width * box->y / box->x};
    if (height && *height > 0) return Vec2{*height * box->x / box->y, *height};
    return box;
}

Result<Vec2> SpriteLoader::DrawableSvgSize(std::string_view document) { return DrawableSize(SvgSize(document)); }

std::shared_ptr<Sprite> SpriteLoader::Load(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Result<Vec2> size = Failure{"is no PNG or SVG picture of a known size"};
    std::error_code ec;
    if (extension == ".png") {
        std::string header = ReadPrefix(file, 24);
        size = DrawableSize(PngSize({reinterpret_cast<const std::uint8_t*>(header.data()), header.size()}));
    } else if (extension == ".svg" && std::filesystem::file_size(file, ec) > MAX_SVG_BYTES && !ec) {
        size = Failure{"is larger than the " + std::to_string(MAX_SVG_BYTES >> 10) + " KiB an SVG picture may have"};
    } else if (extension == ".svg") {
        size = DrawableSvgSize(ReadPrefix(file, SVG_PREFIX));
    }
    if (!size) {
        Log::Warning("'" + file.string() + "' " + size.Error());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(file);
    sprite->SetRectSize(*size);
    return sprite;
}

void RegisterSpriteLoader(ResourceStore& store) {
    store.RegisterLoader(
        std::string(Sprite::ResourceKind), {".svg", ".png"},
        [](const std::filesystem::path& file) -> std::shared_ptr<Resource> { return SpriteLoader::Load(file); });
}

}  // namespace engine
