#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The main scene document and its templates, generated from the assets they show: file path
// under the assets folder -> document text.
namespace SceneFiles {

// Reads the instrument pictures, the staff pictures and the chart documents under `assets`.
// Throws std::runtime_error when one cannot be read.
std::map<std::string, std::string> Generate(const std::filesystem::path& assets);

// The staff picture names ("Staff_C#4") of a folder's Staff_*.svg files, lowest pitch first.
std::vector<std::string> StaffNames(const std::filesystem::path& folder);

}  // namespace SceneFiles
