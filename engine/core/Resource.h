#pragma once
#include <string>
#include <string_view>

namespace engine {

// A packaged asset shared by everything that uses it: a sprite, an audio clip, a template.
// Each kind declares `static constexpr std::string_view ResourceKind`.
class Resource {
public:
    virtual ~Resource() = default;

    const std::string& Name() const { return name; }  // file name without folder and extension
    const std::string& Path() const { return path; }  // resource path, e.g. "Sprites/play"
    void SetIdentity(std::string resourcePath, std::string resourceName) {
        path = std::move(resourcePath);
        name = std::move(resourceName);
    }

private:
    std::string name;
    std::string path;
};

}  // namespace engine
