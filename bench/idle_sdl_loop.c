/* The smallest SDL window program: one window with a renderer, drawn once, then blocked in
 * SDL_WaitEvent until it is closed. idle_cpu.sh measures it as the floor for a still app. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!renderer) return 1;
    SDL_Event event;
    int running = 1;
    while (running) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (!SDL_WaitEvent(&event)) break;
        do {
            if (event.type == SDL_QUIT) running = 0;
        } while (SDL_PollEvent(&event));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
