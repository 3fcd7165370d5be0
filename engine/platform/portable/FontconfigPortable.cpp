// Without fontconfig only the known paths of the font packages are tried.
#include "engine/platform/FontLocator.h"

namespace engine {

std::optional<FontFace> FontLocator::AskFontconfig(const std::string&, bool) { return std::nullopt; }

}  // namespace engine
