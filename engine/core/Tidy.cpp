#include "engine/core/Tidy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

double Tidy(double value) {
    if (!std::isfinite(value) || value == 0) return 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return std::strtod(text, nullptr);
}

}  // namespace engine
