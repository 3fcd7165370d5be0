#include "engine/host/Host.h"

#include "engine/render/Screen.h"

namespace engine {

int HostSettings::Width() const {
    if (width > 0) return width;
    return mode == Mode::Window ? DEFAULT_WINDOW_WIDTH : Screen::DEFAULT_WIDTH;
}

int HostSettings::Height() const {
    if (height > 0) return height;
    return mode == Mode::Window ? DEFAULT_WINDOW_HEIGHT : Screen::DEFAULT_HEIGHT;
}

}  // namespace engine
