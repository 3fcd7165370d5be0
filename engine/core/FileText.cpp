#include "engine/core/FileText.h"

#include <fstream>
#include <sstream>

namespace engine {

Result<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure{"cannot open '" + file.string() + "'"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Failure{"cannot read '" + file.string() + "'"};
    return std::move(text).str();
}

}  // namespace engine
