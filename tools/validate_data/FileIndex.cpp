#include "tools/validate_data/FileIndex.h"

#include <system_error>

namespace validate_data {

FileIndex::FileIndex(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return;
    readable = true;
    for (const auto& entry : it) {
        if (!entry.is_regular_file(error)) continue;
        std::string name = entry.path().filename().string();
        folded.insert(Fold(name));
        exact.insert(std::move(name));
    }
}

std::string FileIndex::Fold(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace validate_data
