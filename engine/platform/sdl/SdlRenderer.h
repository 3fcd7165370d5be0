#pragma once
#include <SDL.h>

#include <optional>

#include "engine/platform/sdl/SdlFontSet.h"
#include "engine/platform/sdl/SdlSpriteCache.h"
#include "engine/platform/sdl/SdlTextRenderer.h"
#include "engine/platform/sdl/SdlView3dLayer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws draw lists with an SDL renderer: rectangles, sprites and text as quads (axis-aligned
// ones as plain copies, rotated ones as two textured triangles), triangle meshes, each
// clipped to its command's rectangle, and 3D views through the engine's rasterizer. Colours multiply the textures;
// alpha blends.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target with the list's colour and draws every command, back to front.
    void Draw(const DrawList& list);
    // The target's pixels as drawn (before presenting); none if they cannot be read.
    std::optional<Texture> ReadPixels() const;
    // The target's size in pixels.
    int OutputWidth() const;
    int OutputHeight() const;

    // After the renderer lost its textures (SDL_RENDER_DEVICE_RESET): they are made again.
    void ForgetTextures();
    // Drops the sprite and text textures that the last picture did not draw: for an app that
    // has gone still, which then holds what it shows and not what it showed on the way.
    void ReleaseUnseenTextures();

    SdlSpriteCache& Sprites() { return sprites; }
    SdlTextRenderer& Texts() { return texts; }

private:
    // Where a sprite command is drawn: its quad and its size in pixels.
    struct SpritePlace {
        Vec2 quad[4];
        int width = 0;
        int height = 0;
    };
    std::optional<SpritePlace> Place(const DrawCommand& command);
    void PrepareSprites(const DrawList& list);
    void SetClip(const float clip[4]);
    void DrawRect(const DrawCommand& command);
    void DrawSprite(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    void DrawTriangles(const DrawCommand& command);
    // Draws the part `source` of a texture onto a quad (corners clockwise from top left).
    void DrawTexturedQuad(SDL_Texture* texture, const SDL_Rect& source, const Vec2 (&quad)[4], Color color);

    SDL_Renderer* renderer;
    SdlFontSet fonts;
    SdlSpriteCache sprites;
    SdlTextRenderer texts;
    SdlView3dLayer views;
    bool clipped = false;
    SDL_Rect clipRect{};
    bool skipClipped = false;  // the command's clip rectangle is empty
};

}  // namespace engine
