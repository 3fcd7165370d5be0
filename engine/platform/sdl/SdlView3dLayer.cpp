#include "engine/platform/sdl/SdlView3dLayer.h"

namespace engine {

SdlView3dLayer::SdlView3dLayer(SDL_Renderer* r) : renderer(r) {}

SdlView3dLayer::~SdlView3dLayer() { Forget(); }

void SdlView3dLayer::Forget() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    textureWidth = textureHeight = 0;
    drawn = {};
}

void SdlView3dLayer::Draw(const View3dRef& view) {
    if (!view || view->width <= 0 || view->height <= 0) return;
    if (!texture || textureWidth != view->width || textureHeight != view->height) {
        Forget();
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, view->width, view->height);
        if (!texture) return;
        textureWidth = view->width;
        textureHeight = view->height;
    }
    if (!(drawn == view)) {
        rasterizer.Draw(*view, view->width, view->height, Rasterizer::SamplesPerSide(view->width, view->height),
                        pixels);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), view->width * 4);
        drawn = view;
    }
    SDL_SetTextureBlendMode(texture, view->background.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect destination{view->x, view->y, view->width, view->height};
    SDL_RenderCopy(renderer, texture, nullptr, &destination);
}

}  // namespace engine
