#include "engine/assets/ResourceStore.h"

#include <algorithm>

#include "engine/core/DescribeException.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string CacheKey(std::string_view kind, std::string_view path) {
    return std::string(kind) + ":" + std::string(path);
}
}  // namespace

ResourceStore::ResourceStore(fs::path rootFolder) : root(std::move(rootFolder)) {}

void ResourceStore::RegisterLoader(std::string kind, std::vector<std::string> extensions, Loader loader) {
    loaders[std::move(kind)] = {std::move(extensions), std::move(loader)};
}

bool ResourceStore::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::vector<std::string_view> parts = Split(path, '/');
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "..") return false;
        if (parts[i].empty() && i + 1 < parts.size()) return false;  // "a//b"; a trailing '/' is allowed
    }
    return true;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Error("Rejected resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path file = root / (std::string(path) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        auto text = ReadWholeFile(file);
        if (!text) return std::nullopt;
        return std::move(*text);
    }
    return std::nullopt;
}

std::shared_ptr<Resource> ResourceStore::LoadFile(const KindLoader& kl, const fs::path& file,
                                                  std::string resourcePath) {
    std::shared_ptr<Resource> r;
    try {
        r = kl.loader(file);
    } catch (...) {
        Log::Warning("Could not load '" + file.string() + "': " + DescribeException());
        return nullptr;
    }
    if (!r) return nullptr;
    std::string name = fs::path(resourcePath).filename().string();
    r->SetIdentity(std::move(resourcePath), std::move(name));
    return r;
}

std::shared_ptr<Resource> ResourceStore::Load(std::string_view kind, std::string_view path) {
    std::string key = CacheKey(kind, path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto lit = loaders.find(kind);
    if (lit == loaders.end()) {
        Log::Warning("No loader for resources of kind '" + std::string(kind) + "'");
        return nullptr;
    }
    if (!IsSafePath(path)) {
        Log::Error("Rejected resource path '" + std::string(path) + "'");
        return nullptr;
    }
    for (const std::string& ext : lit->second.extensions) {
        fs::path file = root / (std::string(path) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        auto r = LoadFile(lit->second, file, std::string(path));
        if (r) cache[key] = r;
        return r;
    }
    Log::Warning("No " + std::string(kind) + " resource at '" + std::string(path) + "'");
    return nullptr;
}

std::vector<std::shared_ptr<Resource>> ResourceStore::LoadAll(std::string_view kind, std::string_view folder) {
    std::vector<std::shared_ptr<Resource>> out;
    auto lit = loaders.find(kind);
    if (lit == loaders.end()) return out;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && !IsSafePath(prefix)) return out;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(root / prefix, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const auto& exts = lit->second.extensions;
        if (std::find(exts.begin(), exts.end(), file.extension().string()) == exts.end()) continue;
        std::string path = (prefix.empty() ? "" : prefix + "/") + file.stem().string();
        std::string key = CacheKey(kind, path);
        std::shared_ptr<Resource> r;
        if (auto it = cache.find(key); it != cache.end()) {
            r = it->second;
        } else {
            r = LoadFile(lit->second, file, path);
            if (r) cache[key] = r;
        }
        if (r) out.push_back(std::move(r));
    }
    return out;
}

void ResourceStore::Add(std::string_view kind, std::string_view path, std::shared_ptr<Resource> resource) {
    std::string name = fs::path(std::string(path)).filename().string();
    resource->SetIdentity(std::string(path), std::move(name));
    cache[CacheKey(kind, path)] = std::move(resource);
}

}  // namespace engine
