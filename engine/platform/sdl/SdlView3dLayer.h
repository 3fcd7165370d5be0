#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/raster/Rasterizer.h"
#include "engine/render/DrawList.h"

namespace engine {

// Shows 3D views on an SDL renderer: the engine's rasterizer draws a view into pixels that a
// streaming texture carries to the screen. A view equal to the one last drawn is shown again
// from the texture without rasterizing.
class SdlView3dLayer {
public:
    explicit SdlView3dLayer(SDL_Renderer* renderer);
    ~SdlView3dLayer();
    SdlView3dLayer(const SdlView3dLayer&) = delete;
    SdlView3dLayer& operator=(const SdlView3dLayer&) = delete;

    void Draw(const View3dRef& view);
    // After the renderer lost its textures.
    void Forget();

private:
    SDL_Renderer* renderer;
    Rasterizer rasterizer;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    View3dRef drawn;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
