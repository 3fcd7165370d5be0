#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/WindowPlacement.h"

namespace engine {

namespace {

constexpr const char* OFFSCREEN_DRIVER = "offscreen";
constexpr const char* DUMMY_AUDIO_DRIVER = "dummy";
// The window icon's side: drawn at a size that every window system takes (X refuses a
// property of 1 MB, 512 x 512).
constexpr int ICON_SIZE = 128;

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

SDL_Renderer* MakeRenderer(SDL_Window* window, bool offscreen) {
    // Offscreen frames are drawn in software, the same on every machine.
    if (!offscreen) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
            return r;
        Log::Warning(SdlError("No accelerated renderer, drawing in software"));
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// A PNG of the surface in memory. SDL_image writes through an SDL_RWops; this one appends to a
// string, so the file itself is written once, whole, by AtomicFile.
Result<std::string> EncodePng(SDL_Surface* surface) {
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return Failure{SdlError("cannot encode the picture")};
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops*) -> Sint64 { return -1; };
    out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    if (IMG_SavePNG_RW(surface, out, 1) != 0)
        return Failure{std::string("cannot encode the picture: ") + IMG_GetError()};
    return bytes;
}

}  // namespace

SdlPlatform::SdlPlatform(Settings settings) {
    // An offscreen session needs no display and no sound card. Hints of normal priority yield
    // to the environment: SDL_VIDEODRIVER and SDL_AUDIODRIVER there still choose.
    if (settings.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, DUMMY_AUDIO_DRIVER);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Pixel-exact on high-DPI Windows screens; Android's back button arrives as a key.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(SdlError("Could not start SDL video"));
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen = driver && std::string_view(driver) == OFFSCREEN_DRIVER;
    // Offscreen, the software renderer's frame stays in memory; without this SDL would copy
    // every frame through an OpenGL texture (Mesa's software rasteriser on a headless machine).
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = offscreen ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    Opening place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height, false};
    if (!offscreen) {
        place = PlaceWindow(settings);
        placementFile = settings.placementFile;
    }
    if (place.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    window = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (window && !offscreen && !settings.iconFile.empty()) SetIcon(settings.iconFile);
    if (window) renderer = MakeRenderer(window, offscreen);
    if (!renderer) {
        std::string error = SdlError(window ? "Could not make a renderer" : "Could not open the window");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(error);
    }
    drawer = std::make_unique<SdlRenderer>(renderer);
    DrawList blank;
    blank.width = ScreenWidth();
    blank.height = ScreenHeight();
    Show(std::move(blank));
}

SdlPlatform::~SdlPlatform() {
    RememberPlacement();
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlPlatform::ScreenWidth() const { return drawer->OutputWidth(); }
int SdlPlatform::ScreenHeight() const { return drawer->OutputHeight(); }

float SdlPlatform::Dpi() const {
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return Platform::Dpi();
    return dpi * PixelsPerWindowUnit();
}

SdlPlatform::Opening SdlPlatform::PlaceWindow(const Settings& settings) {
    Opening place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height, false};
    if (settings.sizeGiven) return place;
    std::vector<WindowPlacement::Area> areas = WindowPlacement::UsableAreas();
    if (!settings.placementFile.empty()) {
        Result<WindowPlacement> kept = WindowPlacement::Read(settings.placementFile);
        if (kept && kept->ReachableOn(areas)) return {kept->x, kept->y, kept->width, kept->height, kept->maximized};
        if (!kept && std::filesystem::exists(settings.placementFile))
            Log::Warning("The window's last placement is not used: " + kept.Error());
    }
    if (areas.empty()) return place;
    WindowPlacement fitted = WindowPlacement::Default(settings.width, settings.height, areas.front());
    return {fitted.x, fitted.y, fitted.width, fitted.height, false};
}

void SdlPlatform::RememberPlacement() const {
    // A minimized window's place says nothing about where the user wants it.
    if (placementFile.empty() || !window || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) return;
    if (Result<void> written = WindowPlacement::Of(window).Write(placementFile); !written)
        Log::Warning("Could not keep the window's placement: " + written.Error());
}

bool SdlPlatform::ResizeScreen(int width, int height) {
    if (width < 1 || height < 1) return false;
    SDL_SetWindowSize(window, width, height);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w == width && h == height;
}

uint32_t SdlPlatform::WindowId() const { return SDL_GetWindowID(window); }

float SdlPlatform::PixelsPerWindowUnit() const {
    int units = 0, unitsHigh = 0;
    SDL_GetWindowSize(window, &units, &unitsHigh);
    return units > 0 ? static_cast<float>(ScreenWidth()) / static_cast<float>(units) : 1.0f;
}

void SdlPlatform::OnShown() {
    if (!offscreen) Redraw();
}

void SdlPlatform::Redraw() {
    // A minimized window shows nothing; it is drawn again when it is restored.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return;
    drawer->Draw(Shown());
    Present();
}

void SdlPlatform::Present() { SDL_RenderPresent(renderer); }

std::optional<Texture> SdlPlatform::Capture() {
    // After presenting, the renderer's back buffer need not hold the frame any more.
    drawer->Draw(Shown());
    auto pixels = drawer->ReadPixels();
    Present();
    return pixels;
}

void SdlPlatform::ApplySleepTimeout(int timeout) {
    if (timeout == NEVER_SLEEP)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlPlatform::WriteScreenshot(const std::filesystem::path& file) {
    auto pixels = Capture();
    if (!pixels) {
        Log::Error(SdlError("Could not read the screen"));
        return false;
    }
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->Pixels().data()),
                                                             pixels->Width(), pixels->Height(), 32, pixels->Width() * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    // Encoded whole, then written through a temporary file and a rename: a full disk or a crash
    // leaves the earlier file (or none), never a truncated picture.
    Result<std::string> png = surface ? EncodePng(surface.get()) : Failure{SdlError("cannot make a surface")};
    Result<void> written = png ? AtomicFile::Replace(file, *png) : Failure{png.Error()};
    if (!written) {
        Log::Error("Could not write '" + file.string() + "': " + written.Error());
        return false;
    }
    return true;
}

void SdlPlatform::SetIcon(const std::filesystem::path& file) {
    SDL_RWops* bytes = SDL_RWFromFile(file.string().c_str(), "rb");
    if (SdlSurfacePtr icon{bytes ? IMG_LoadSizedSVG_RW(bytes, ICON_SIZE, ICON_SIZE) : nullptr})
        SDL_SetWindowIcon(window, icon.get());
    else
        Log::Warning(std::string("Could not load the window's icon: ") + IMG_GetError());
    if (bytes) SDL_RWclose(bytes);
}

bool SdlPlatform::LaunchBrowser(const std::string& url) {
    // Where the system opens addresses through a program (xdg-open on Linux), that program is
    // run and waited for here: SDL's own launch does not tell when it finds no browser.
    if (UrlOpener::RunsAProgram()) {
        Result<void> opened = UrlOpener::Open(url);
        if (!opened) Log::Warning("Could not open '" + url + "': " + opened.Error());
        return opened.Ok();
    }
    // Elsewhere SDL asks the system, with the address as its one argument, without a shell.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(SdlError("Could not open '" + url + "'"));
        return false;
    }
    return true;
}

std::vector<std::string> SdlPlatform::TakeFailedUrls() {
    std::vector<std::string> failed = UrlOpener::TakeFailures();
    for (const std::string& url : failed) Log::Warning("No browser opened '" + url + "'");
    return failed;
}

void SdlPlatform::SendToBackground() { SDL_MinimizeWindow(window); }

}  // namespace engine
