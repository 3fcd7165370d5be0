#pragma once
#include "engine/platform/AppIdentity.h"

// The app as the engine shows and stores it.
inline const engine::AppIdentity SORVANE_IDENTITY{.name = "Sorvane", .folder = "sorvane"};
