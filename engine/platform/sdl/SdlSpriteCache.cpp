#include "engine/platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <thread>
#include <tuple>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"

namespace engine {

namespace {

bool IsSvgFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Whether the sprite shows its whole picture of width x height: no rect, or one from the top
// left that covers it (the size a loader read from the file may differ by rounding).
bool ShowsWhole(const Sprite& sprite, int width, int height) {
    Vec2 size = sprite.RectSize();
    Vec2 origin = sprite.RectOrigin();
    if (size.x <= 0 || size.y <= 0) return true;
    return origin == Vec2{} && size.x >= static_cast<float>(width) - 1 && size.y >= static_cast<float>(height) - 1;
}

// The sprite's rect (origin at the top left) scaled by `scale`, inside a picture of width x
// height pixels.
SDL_Rect ScaledRect(const Sprite& sprite, float scale, int width, int height) {
    Vec2 origin = sprite.RectOrigin();
    Vec2 size = sprite.RectSize();
    auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
    SDL_Rect part{px(origin.x), px(origin.y), std::max(1, px(size.x)), std::max(1, px(size.y))};
    SDL_Rect whole{0, 0, width, height};
    SDL_Rect inside{0, 0, 0, 0};
    return SDL_IntersectRect(&part, &whole, &inside) ? inside : whole;
}

// The sprite's part of its picture of width x height pixels.
SDL_Rect RectIn(const Sprite& sprite, int width, int height) {
    return ShowsWhole(sprite, width, height) ? SDL_Rect{0, 0, width, height} : ScaledRect(sprite, 1, width, height);
}

// The picture scaled to fit width x height (keeping its aspect): nanosvg never makes it larger,
// whatever size the document claims.
SDL_Surface* RasteriseSvg(const std::string& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// The size to rasterise a sprite drawn at width x height: the same, or within MAX_RASTER_SIDE a
// side with its aspect kept (the renderer scales it up to the rest).
std::pair<int, int> RasterSize(int width, int height) {
    int longest = std::max(width, height);
    if (longest <= SdlSpriteCache::MAX_RASTER_SIDE) return {width, height};
    double scale = static_cast<double>(SdlSpriteCache::MAX_RASTER_SIDE) / longest;
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

// A picture that changes only from top to bottom (a vertical gradient) as one column of its
// pixels, or only from left to right as one row; any other as it is. Stretched back to its
// size when drawn it gives the same pixels, from a texture a few kilobytes large instead of
// a screen's worth (a window's background).
SdlSurfacePtr OneLineIfUniform(SdlSurfacePtr surface) {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface.get())) return surface;
    const int w = surface->w, h = surface->h;
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    };
    bool rowsUniform = w > 1, columnsUniform = h > 1;
    for (int y = 0; y < h && (rowsUniform || columnsUniform); ++y)
        for (int x = 0; x < w && (rowsUniform || columnsUniform); ++x) {
            rowsUniform = rowsUniform && pixel(x, y) == pixel(0, y);
            columnsUniform = columnsUniform && pixel(x, y) == pixel(x, 0);
        }
    if (!rowsUniform && !columnsUniform) return surface;
    SDL_Rect line{0, 0, rowsUniform ? 1 : w, rowsUniform ? h : 1};
    SdlSurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, line.w, line.h, 32, surface->format->format));
    if (!kept) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(surface.get(), &line, kept.get(), nullptr) != 0) return surface;
    return kept;
}

// Whether the app is being asked to quit (the window closed, SIGTERM): a frame that has spent
// long rasterising takes the system's events in, so that a quit is seen within a second.
bool QuitPending(std::chrono::steady_clock::duration spentThisFrame) {
    if (spentThisFrame > SdlSpriteCache::RASTER_TIME_BEFORE_EVENTS) SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* r) : renderer(r) {}
SdlSpriteCache::~SdlSpriteCache() = default;

SdlSpriteCache::Picture& SdlSpriteCache::PictureOf(const Sprite& sprite) {
    const std::string path = sprite.File().string();
    auto [it, added] = pictures.try_emplace(path);
    Picture& picture = it->second;
    if (!added) return picture;
    picture.svg = IsSvgFile(sprite.File());
    Result<Vec2> size = picture.svg ? ReadSvg(sprite.File(), picture.svgBytes) : DecodeBitmap(path, picture.decoded);
    if (!size) {
        picture.failed = true;
        Log::Warning("Could not load the picture '" + path + "': " + size.Error());
        return picture;
    }
    // As nanosvg sizes a picture at its natural size: whole pixels, rounded up.
    picture.width = std::max(1, static_cast<int>(std::ceil(size->x)));
    picture.height = std::max(1, static_cast<int>(std::ceil(size->y)));
    return picture;
}

// The SVG's bytes and its size as the document declares it (the sprite loader's reading): no
// rasterisation is needed to learn it.
Result<Vec2> SdlSpriteCache::ReadSvg(const std::filesystem::path& file, std::string& bytes) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > SpriteLoader::MAX_SVG_BYTES && !ec)
        return Failure{"larger than an SVG picture may be"};
    auto content = ReadWholeFile(file);
    if (!content) return Failure{content.Error()};
    bytes = std::move(*content);
    return SpriteLoader::DrawableSvgSize(bytes);
}

// A bitmap is decoded once to learn its size and kept until it is uploaded.
Result<Vec2> SdlSpriteCache::DecodeBitmap(const std::string& path, SdlSurfacePtr& decoded) {
    decoded.reset(IMG_Load(path.c_str()));
    if (!decoded) return Failure{IMG_GetError()};
    return Vec2{static_cast<float>(decoded->w), static_cast<float>(decoded->h)};
}

SdlSpriteCache::Entry* SdlSpriteCache::Find(const Key& key, const std::shared_ptr<const void>& owner) {
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    // Another object now living at the address of a released one is not the same picture.
    if (it->second.owner.lock() != owner) {
        Evict(it);
        return nullptr;
    }
    it->second.lastUsed = frame;
    return &it->second;
}

SdlSpriteCache::Entry& SdlSpriteCache::Store(const Key& key, std::shared_ptr<const void> owner, SdlTexturePtr texture) {
    Entry entry;
    entry.owner = owner;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &entry.width, &entry.height);
    entry.texture = std::move(texture);
    entry.lastUsed = frame;
    bytes += static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
    ++texturesMade;
    return entries.insert_or_assign(key, std::move(entry)).first->second;
}

SdlTexturePtr SdlSpriteCache::Upload(SDL_Surface* surface) {
    // In the renderers' native order: the software renderer blends it several times faster
    // than the decoders' RGBA order.
    SdlSurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (converted) surface = converted.get();
    }
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) {
        Log::Warning(std::string("Could not make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

std::optional<SdlSpriteCache::Image> SdlSpriteCache::Get(const std::shared_ptr<Sprite>& sprite, int width, int height) {
    if (!sprite) return std::nullopt;
    if (sprite->GetTexture()) return FromTexture(sprite);
    Picture& picture = PictureOf(*sprite);
    if (picture.failed) return std::nullopt;
    if (picture.svg) return FromSvg(sprite, picture, width, height);
    return FromBitmap(sprite, picture);
}

std::optional<SdlSpriteCache::Image> SdlSpriteCache::FromTexture(const std::shared_ptr<Sprite>& sprite) {
    const std::shared_ptr<const Texture>& pixels = sprite->GetTexture();
    Key key{pixels.get(), 0, 0};
    Entry* entry = Find(key, pixels);
    if (!entry) {
        SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->Pixels().data()),
                                                                 pixels->Width(), pixels->Height(), 32,
                                                                 pixels->Width() * 4, SDL_PIXELFORMAT_RGBA32));
        if (!surface) return std::nullopt;
        SdlTexturePtr texture = Upload(surface.get());
        if (!texture) return std::nullopt;
        entry = &Store(key, pixels, std::move(texture));
    }
    return Image{entry->texture.get(), RectIn(*sprite, entry->width, entry->height)};
}

std::optional<SdlSpriteCache::Image> SdlSpriteCache::FromBitmap(const std::shared_ptr<Sprite>& sprite,
                                                                Picture& picture) {
    Key key{sprite.get(), 0, 0};
    Entry* entry = Find(key, sprite);
    if (!entry) {
        SdlSurfacePtr surface =
            picture.decoded ? std::move(picture.decoded) : SdlSurfacePtr(IMG_Load(sprite->File().string().c_str()));
        if (!surface) return std::nullopt;
        SdlTexturePtr texture = Upload(surface.get());
        if (!texture) return std::nullopt;
        entry = &Store(key, sprite, std::move(texture));
    }
    return Image{entry->texture.get(), RectIn(*sprite, picture.width, picture.height)};
}

std::optional<SdlSpriteCache::Image> SdlSpriteCache::FromSvg(const std::shared_ptr<Sprite>& sprite, Picture& picture,
                                                             int width, int height) {
    std::tie(width, height) = RasterSize(std::max(width, 1), std::max(height, 1));
    Key key{sprite.get(), width, height};
    Entry* entry = Find(key, sprite);
    if (!entry) {
        if (QuitPending(rasterTime)) return std::nullopt;
        auto started = std::chrono::steady_clock::now();
        SdlSurfacePtr surface = RasteriseExactly(*sprite, picture, width, height);
        rasterTime += std::chrono::steady_clock::now() - started;
        SdlTexturePtr texture = surface ? Upload(surface.get()) : nullptr;
        if (!texture) return std::nullopt;
        entry = &Store(key, sprite, std::move(texture));
    }
    return Image{entry->texture.get(), {0, 0, entry->width, entry->height}};
}

SdlSurfacePtr SdlSpriteCache::RasteriseExactly(const Sprite& sprite, const Picture& picture, int width, int height) {
    // nanosvg keeps the picture's aspect: rasterise with the larger of the two scales, so that
    // no axis is enlarged afterwards, then bring the sprite's part to the exact size once.
    SDL_Rect natural = RectIn(sprite, picture.width, picture.height);
    float scale = std::max(static_cast<float>(width) / static_cast<float>(natural.w),
                           static_cast<float>(height) / static_cast<float>(natural.h));
    // A small part of a large picture would need the whole at a large size: within bounds, the
    // part is enlarged afterwards instead.
    scale = std::min({scale, static_cast<float>(MAX_RASTER_SIDE) / static_cast<float>(picture.width),
                      static_cast<float>(MAX_RASTER_SIDE) / static_cast<float>(picture.height)});
    int rasterWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) * scale)));
    // The height only bounds the picture: one pixel more than its own at this scale, so that the
    // width decides the scale, as for a picture sized by its width alone.
    int rasterHeight = static_cast<int>(std::ceil(static_cast<float>(picture.height) * scale)) + 1;
    SdlSurfacePtr raster(RasteriseSvg(picture.svgBytes, rasterWidth, rasterHeight));
    if (!raster) return nullptr;
    SDL_Rect whole{0, 0, raster->w, raster->h};
    SDL_Rect part =
        ShowsWhole(sprite, picture.width, picture.height) ? whole : ScaledRect(sprite, scale, raster->w, raster->h);
    if (SDL_RectEquals(&part, &whole) && part.w == width && part.h == height)
        return OneLineIfUniform(std::move(raster));
    SdlSurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format));
    if (!exact || SDL_SoftStretchLinear(raster.get(), &part, exact.get(), nullptr) != 0) return nullptr;
    return OneLineIfUniform(std::move(exact));
}

void SdlSpriteCache::Prepare(const std::vector<Request>& requests) {
    struct Job {
        Key key;
        std::shared_ptr<Sprite> sprite;
        const Picture* picture;
        SdlSurfacePtr surface;
    };
    std::vector<Job> jobs;
    for (const Request& request : requests) {
        if (!request.sprite || request.sprite->GetTexture()) continue;
        Picture& picture = PictureOf(*request.sprite);
        if (picture.failed || !picture.svg) continue;
        auto [width, height] = RasterSize(std::max(request.width, 1), std::max(request.height, 1));
        Key key{request.sprite.get(), width, height};
        bool queued = std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.key == key; });
        if (!queued && !Find(key, request.sprite)) jobs.push_back({key, request.sprite, &picture, nullptr});
    }
    // A single picture is rasterised by Get as it comes.
    if (jobs.size() < 2 || QuitPending(rasterTime)) return;
    auto started = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Key& key = jobs[i].key;
            jobs[i].surface = RasteriseExactly(*jobs[i].sprite, *jobs[i].picture, std::get<1>(key), std::get<2>(key));
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_RASTER_THREADS);
    std::vector<std::future<void>> helpers;
    for (unsigned t = 1; t < std::min<size_t>(threads, jobs.size()); ++t)
        helpers.push_back(std::async(std::launch::async, work));
    work();
    for (auto& helper : helpers) helper.wait();
    rasterTime += std::chrono::steady_clock::now() - started;
    // Textures are made on the renderer's thread, this one.
    for (Job& job : jobs)
        if (SdlTexturePtr texture = job.surface ? Upload(job.surface.get()) : nullptr)
            Store(job.key, job.sprite, std::move(texture));
}

Vec2 SdlSpriteCache::SourceSize(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return {};
    int width = 0, height = 0;
    if (const auto& pixels = sprite->GetTexture()) {
        width = pixels->Width();
        height = pixels->Height();
    } else {
        Picture& picture = PictureOf(*sprite);
        width = picture.width;
        height = picture.height;
    }
    SDL_Rect rect = RectIn(*sprite, width, height);
    return {static_cast<float>(rect.w), static_cast<float>(rect.h)};
}

void SdlSpriteCache::Evict(std::map<Key, Entry>::iterator it) {
    bytes -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
    entries.erase(it);
}

void SdlSpriteCache::Clear() {
    entries.clear();
    bytes = 0;
}

void SdlSpriteCache::EvictNotDrawnFor(uint64_t frames) {
    for (auto it = entries.begin(); it != entries.end();) {
        auto next = std::next(it);
        if (it->second.owner.expired() || it->second.lastUsed + frames < frame) Evict(it);
        it = next;
    }
}

void SdlSpriteCache::ReleaseUnseen() { EvictNotDrawnFor(1); }

void SdlSpriteCache::EndFrame() {
    EvictNotDrawnFor(KEEP_FRAMES);
    rasterTime = {};
    while (bytes > BYTE_BUDGET) {
        auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest == entries.end() || oldest->second.lastUsed == frame) break;
        Evict(oldest);
    }
    ++frame;
}

}  // namespace engine
