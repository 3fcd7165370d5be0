#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"
#include "engine/core/ScopedCurrent.h"

namespace engine {

// The packaged assets, by resource path: a path relative to the assets folder, with '/'
// separators and without the file extension ("Json/flutes_settings", "Sounds/Recorder_C5").
// Resource kinds (sprites, audio clips, templates) register a loader with the file
// extensions they read; loaded resources are kept, so every user shares one copy.
class ResourceStore {
public:
    using Loader = std::function<std::shared_ptr<Resource>(const std::filesystem::path& file)>;

    explicit ResourceStore(std::filesystem::path root);

    // The newest store (see ScopedCurrent).
    static ResourceStore* Current() { return ScopedCurrent<ResourceStore>::Get(); }
    const std::filesystem::path& Root() const { return root; }

    void RegisterLoader(std::string kind, std::vector<std::string> extensions, Loader loader);

    // A text document by path without extension (.json, then .txt, then the exact name).
    std::optional<std::string> LoadText(std::string_view path) const;
    // One resource of a kind; null (and a warning) if no file of that kind exists there or
    // it fails to load.
    std::shared_ptr<Resource> Load(std::string_view kind, std::string_view path);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(T::ResourceKind, path));
    }
    // Every resource of a kind directly under a folder ("Sounds/"), sorted by file name.
    // Files that fail to load are skipped with a warning.
    std::vector<std::shared_ptr<Resource>> LoadAll(std::string_view kind, std::string_view folder);
    // Makes a resource made at run time (or by a test) reachable by path.
    void Add(std::string_view kind, std::string_view path, std::shared_ptr<Resource> resource);

    // Whether a resource path is acceptable: relative, no "..", no empty segment.
    static bool IsSafePath(std::string_view path);

private:
    struct KindLoader {
        std::vector<std::string> extensions;
        Loader loader;
    };
    std::shared_ptr<Resource> LoadFile(const KindLoader& kl, const std::filesystem::path& file,
                                       std::string resourcePath);

    std::filesystem::path root;
    std::map<std::string, KindLoader, std::less<>> loaders;
    std::map<std::string, std::shared_ptr<Resource>, std::less<>> cache;  // key: kind + ':' + path
    ScopedCurrent<ResourceStore> current{*this};                          // last: current once built, until torn down
};

}  // namespace engine
