#include "engine/platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
SDL_FPoint Point(Vec2 p) { return {p.x, p.y}; }

// Corners clockwise from the top left that form an upright rectangle of positive size.
bool IsUpright(const Vec2 (&q)[4]) {
    return q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x && q[1].x > q[0].x &&
           q[3].y > q[0].y;
}

// The longest side of one piece of a turned textured quad, in pixels.
constexpr float MAX_TEXTURED_PIECE = 256;

void CopyQuad(const Vec2 (&from)[4], Vec2 (&to)[4]) { std::copy(std::begin(from), std::end(from), std::begin(to)); }

// The quad's point at fractions (u, v) of its sides from the top-left corner.
Vec2 At(const Vec2 (&q)[4], float u, float v) { return q[0] + (q[1] - q[0]) * u + (q[3] - q[0]) * v; }

// The largest quad of the source's aspect centred inside `q`.
void FitAspect(const Vec2 (&q)[4], Vec2 source, Vec2 (&out)[4]) {
    float width = (q[1] - q[0]).Length();
    float height = (q[3] - q[0]).Length();
    CopyQuad(q, out);
    if (width <= 0 || height <= 0 || source.x <= 0 || source.y <= 0) return;
    float scale = std::min(width / source.x, height / source.y);
    float u = source.x * scale / width;
    float v = source.y * scale / height;
    float u0 = (1 - u) / 2, v0 = (1 - v) / 2;
    out[0] = At(q, u0, v0);
    out[1] = At(q, u0 + u, v0);
    out[2] = At(q, u0 + u, v0 + v);
    out[3] = At(q, u0, v0 + v);
}

// The pixels a clip rectangle (x, y, width, height; a negative width for none) covers.
SDL_Rect ClipPixels(const float clip[4]) {
    int left = static_cast<int>(std::floor(clip[0]));
    int top = static_cast<int>(std::floor(clip[1]));
    return {left, top, static_cast<int>(std::ceil(clip[0] + clip[2])) - left,
            static_cast<int>(std::ceil(clip[1] + clip[3])) - top};
}

// Whether a command's clip rectangle leaves nothing of it to draw.
bool ClippedAway(const float clip[4]) {
    if (clip[2] < 0) return false;
    SDL_Rect rect = ClipPixels(clip);
    return rect.w <= 0 || rect.h <= 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r) : renderer(r), sprites(r), texts(r, fonts), views(r) {}

int SdlRenderer::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void SdlRenderer::ForgetTextures() {
    sprites.Clear();
    texts.Clear();
    views.Forget();
}

void SdlRenderer::ReleaseUnseenTextures() {
    sprites.ReleaseUnseen();
    texts.ReleaseUnseen();
}

void SdlRenderer::Draw(const DrawList& list) {
    SDL_RenderSetClipRect(renderer, nullptr);
    clipped = false;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    PrepareSprites(list);
    for (const DrawCommand& command : list.commands) {
        SetClip(command.clip);
        if (skipClipped) continue;
        switch (command.kind) {
            case DrawCommand::Kind::Rect: DrawRect(command); break;
            case DrawCommand::Kind::Sprite: DrawSprite(command); break;
            case DrawCommand::Kind::Text: DrawText(command); break;
            case DrawCommand::Kind::Triangles: DrawTriangles(command); break;
            case DrawCommand::Kind::View3d: views.Draw(command.view3d); break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clipped = false;
    sprites.EndFrame();
    texts.EndFrame();
}

void SdlRenderer::SetClip(const float clip[4]) {
    skipClipped = false;
    if (clip[2] < 0) {
        if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
        clipped = false;
        return;
    }
    SDL_Rect rect = ClipPixels(clip);
    // SDL takes an empty rectangle as "no clipping"; an empty clip shows nothing instead.
    if (rect.w <= 0 || rect.h <= 0) {
        skipClipped = true;
        return;
    }
    if (clipped && SDL_RectEquals(&rect, &clipRect)) return;
    SDL_RenderSetClipRect(renderer, &rect);
    clipRect = rect;
    clipped = true;
}

void SdlRenderer::DrawRect(const DrawCommand& command) {
    SDL_Color c = ToSdl(command.color);
    if (c.a == 0) return;
    const auto& q = command.corners;
    if (IsUpright(q)) {
        // Opaque fills need no blending, which the software renderer does much faster.
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_FRect rect{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends this way
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {Point(q[i]), c, {0, 0}};
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, vertices, 4, INDICES, 6);
}

std::optional<SdlRenderer::SpritePlace> SdlRenderer::Place(const DrawCommand& command) {
    if (!command.sprite || command.color.a <= 0) return std::nullopt;
    SpritePlace place;
    if (command.preserveAspect)
        FitAspect(command.corners, sprites.SourceSize(command.sprite), place.quad);
    else
        CopyQuad(command.corners, place.quad);
    place.width = static_cast<int>(std::lround((place.quad[1] - place.quad[0]).Length()));
    place.height = static_cast<int>(std::lround((place.quad[3] - place.quad[0]).Length()));
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

// The list's pictures that are not rasterised at their size yet are rasterised together, on
// several threads (the first frame of a scene has many), before the list is drawn.
void SdlRenderer::PrepareSprites(const DrawList& list) {
    std::vector<SdlSpriteCache::Request> wanted;
    for (const DrawCommand& command : list.commands) {
        if (command.kind != DrawCommand::Kind::Sprite || ClippedAway(command.clip)) continue;
        if (auto place = Place(command)) wanted.push_back({command.sprite, place->width, place->height});
    }
    sprites.Prepare(wanted);
}

void SdlRenderer::DrawSprite(const DrawCommand& command) {
    auto place = Place(command);
    if (!place) return;
    if (auto image = sprites.Get(command.sprite, place->width, place->height))
        DrawTexturedQuad(image->texture, image->source, place->quad, command.color);
}

void SdlRenderer::DrawText(const DrawCommand& command) {
    if (command.color.a <= 0) return;
    const auto& box = command.corners;
    float boxWidth = (box[1] - box[0]).Length();
    float boxHeight = (box[3] - box[0]).Length();
    auto image = texts.Get(command, boxWidth, boxHeight);
    if (!image) return;
    // The box's axes, one pixel long; an empty box keeps the screen's axes.
    Vec2 across = boxWidth > 0 ? (box[1] - box[0]) / boxWidth : Vec2{1, 0};
    Vec2 down = boxHeight > 0 ? (box[3] - box[0]) / boxHeight : Vec2{0, 1};
    Vec2 origin = box[0] + across * image->offset.x + down * image->offset.y;
    bool upright = across == Vec2{1, 0} && down == Vec2{0, 1};
    // Glyphs on whole pixels stay sharp.
    if (upright) origin = {std::round(origin.x), std::round(origin.y)};
    auto w = static_cast<float>(image->width);
    auto h = static_cast<float>(image->height);
    Vec2 quad[4] = {origin, origin + across * w, origin + across * w + down * h, origin + down * h};
    DrawTexturedQuad(image->texture, {0, 0, image->width, image->height}, quad,
                     Color::White().WithAlpha(command.color.a));
}

void SdlRenderer::DrawTriangles(const DrawCommand& command) {
    if (command.vertices.size() < 3) return;
    SDL_Texture* texture = nullptr;
    SDL_FRect uvRect{0, 0, 1, 1};
    if (command.sprite) {
        Vec2 size = sprites.SourceSize(command.sprite);
        auto image = sprites.Get(command.sprite, static_cast<int>(size.x), static_cast<int>(size.y));
        if (!image) return;
        texture = image->texture;
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        uvRect = {static_cast<float>(image->source.x) / static_cast<float>(tw),
                  static_cast<float>(image->source.y) / static_cast<float>(th),
                  static_cast<float>(image->source.w) / static_cast<float>(tw),
                  static_cast<float>(image->source.h) / static_cast<float>(th)};
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(command.vertices.size());
    for (const DrawVertex& v : command.vertices)
        vertices.push_back({Point(v.position),
                            ToSdl(v.color * command.color),
                            {uvRect.x + v.uv.x * uvRect.w, uvRect.y + v.uv.y * uvRect.h}});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    int count = static_cast<int>(vertices.size() / 3 * 3);
    SDL_RenderGeometry(renderer, texture, vertices.data(), count, nullptr, 0);
}

void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, const SDL_Rect& source, const Vec2 (&q)[4], Color color) {
    SDL_Color c = ToSdl(color);
    if (IsUpright(q)) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_FRect destination{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
        SDL_RenderCopyF(renderer, texture, &source, &destination);
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = static_cast<float>(source.x) / static_cast<float>(tw);
    float v0 = static_cast<float>(source.y) / static_cast<float>(th);
    float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(tw);
    float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(th);
    // SDL's software renderer (the offscreen driver's) draws textured triangles of more than
    // about a thousand pixels across wrongly (halves misplaced, colours swapped), so a large
    // turned quad goes as a grid of pieces that share their corners.
    int columns = std::max(1, static_cast<int>(std::ceil((q[1] - q[0]).Length() / MAX_TEXTURED_PIECE)));
    int rows = std::max(1, static_cast<int>(std::ceil((q[3] - q[0]).Length() / MAX_TEXTURED_PIECE)));
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<size_t>((columns + 1) * (rows + 1)));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(columns);
            float v = static_cast<float>(j) / static_cast<float>(rows);
            vertices.push_back({Point(At(q, u, v)), c, {u0 + (u1 - u0) * u, v0 + (v1 - v0) * v}});
        }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(6 * columns * rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            int topLeft = j * (columns + 1) + i, bottomLeft = topLeft + columns + 1;
            indices.insert(indices.end(), {topLeft, topLeft + 1, bottomLeft + 1, topLeft, bottomLeft + 1, bottomLeft});
        }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

std::optional<Texture> SdlRenderer::ReadPixels() const {
    int width = OutputWidth(), height = OutputHeight();
    if (width <= 0 || height <= 0) return std::nullopt;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
        return std::nullopt;
    return Texture(width, height, std::move(pixels));
}

}  // namespace engine
