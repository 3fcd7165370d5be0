#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The install's anonymous id: a random UUID made at the first start and kept in the data
// directory, the only identity the analytics events carry. It says nothing about the device
// or the user, and a new install (or a deleted file) makes a new one.
namespace InstallId {

constexpr std::string_view FILE_NAME = "install-id";

// The id kept in the data directory, made and kept now when there is none (or the file does
// not hold one). When it cannot be kept, the id serves this run only (with a warning).
std::string LoadOrCreate(const std::filesystem::path& dataDirectory);

}  // namespace InstallId
