/* The floor for the start-up and response figures of against_floor.py: the smallest SDL program
 * with the app's kind of window and renderer. It clears the window once and then blocks in
 * SDL_WaitEvent; each mouse release draws it again in another colour. With --audio it also
 * keeps an audio device of the app's format running (silence), and the first buffer after a
 * release carries a sound. It writes the same timing marks as the app (the file named by
 * SORVANE_TIMING_LOG): "shown" after each present, "input" for presses and releases, "sound"
 * for the buffer that carries the sound. With --texture each picture also draws one small
 * blended texture scaled up, the least a program that shows a picture asks of the renderer:
 * its peak memory is what drawing anything costs (Mesa's software rasteriser compiles its
 * first shader then), beside the floor's, which never draws. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static FILE* marks;
static SDL_atomic_t soundWanted;

static void Mark(const char* name, const char* detail) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (!marks) return;
    /* Lines are whole and flushed at once: the audio thread marks too, and the reader polls. */
    fprintf(marks, "%lld %s %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, name, detail);
    fflush(marks);
}

static void Pull(void* userdata, Uint8* stream, int length) {
    (void)userdata;
    float* samples = (float*)stream;
    int count = length / (int)sizeof(float);
    memset(stream, 0, (size_t)length);
    if (SDL_AtomicSet(&soundWanted, 0)) {
        for (int i = 0; i < count; ++i) samples[i] = 0.25f * (float)((i / 50) % 2 ? 1 : -1);
        Mark("sound", "");
    }
}

static int OpenAudio(void) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = Pull;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(NULL, 0, &wanted, NULL, 0);
    if (device == 0) return 0;
    SDL_PauseAudioDevice(device, 0);
    return 1;
}

static SDL_Texture* picture;

static void MakePicture(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    Uint32* pixels = (Uint32*)surface->pixels;
    for (int i = 0; i < 16 * 16; ++i) pixels[i] = (Uint32)(i % 16 * 16) << 24 | 0x204060u;
    picture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (picture) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

static void Show(SDL_Renderer* renderer, Uint8 shade) {
    SDL_SetRenderDrawColor(renderer, shade, shade, shade, 255);
    SDL_RenderClear(renderer);
    if (picture) {
        SDL_Rect place = {20, 20, 200, 200};
        SDL_RenderCopy(renderer, picture, NULL, &place);
    }
    SDL_RenderPresent(renderer);
    Mark("shown", "floor complete");
}

int main(int argc, char** argv) {
    int audio = argc > 1 && strcmp(argv[1], "--audio") == 0;
    int texture = argc > 1 && strcmp(argv[1], "--texture") == 0;
    const char* log = getenv("SORVANE_TIMING_LOG");
    if (log && *log) marks = fopen(log, "w");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    if (audio && !OpenAudio()) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!renderer) return 1;
    if (texture) MakePicture(renderer);
    Uint8 shade = 240;
    Show(renderer, shade);
    SDL_Event event;
    int running = 1;
    while (running && SDL_WaitEvent(&event)) {
        do {
            if (event.type == SDL_QUIT) running = 0;
            if (event.type == SDL_MOUSEBUTTONDOWN) Mark("input", "mouse-down");
            if (event.type == SDL_MOUSEBUTTONUP) {
                Mark("input", "mouse-up");
                SDL_AtomicSet(&soundWanted, 1);
                shade = (Uint8)(shade == 240 ? 200 : 240);
                Show(renderer, shade);
            }
        } while (SDL_PollEvent(&event));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
