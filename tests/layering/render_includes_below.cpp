// Compiled with the include directories of the render library: its own headers and those of
// the layers below it are found.
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
