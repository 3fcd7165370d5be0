#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace validate_data {

// The file names directly inside one folder, looked up by exact name or, for sound clips
// (which the app matches without regard to letter case), ignoring ASCII case.
class FileIndex {
public:
    // An unreadable or missing folder gives an empty index; `Readable` tells which.
    explicit FileIndex(const std::filesystem::path& folder);

    bool Readable() const { return readable; }
    bool Has(const std::string& fileName) const { return exact.contains(fileName); }
    bool HasIgnoringCase(const std::string& fileName) const { return folded.contains(Fold(fileName)); }

private:
    static std::string Fold(std::string text);

    bool readable = false;
    std::set<std::string> exact;
    std::set<std::string> folded;
};

}  // namespace validate_data
