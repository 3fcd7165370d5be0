#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The interface language the user chose in the settings, kept in the data directory
// ("language.json", replaced atomically). Without a choice the system's locale decides.
namespace InterfaceLanguage {

constexpr std::string_view FILE_NAME = "language.json";

// The chosen language's English name ("German"), or empty when the user chose none.
std::string Stored(const std::filesystem::path& dataDirectory);
// Makes `language` the interface language now: keeps the choice, loads its phrases and
// reopens the main scene in it.
void Choose(const std::string& language);

}  // namespace InterfaceLanguage
