#include "engine/scene/Template.h"

#include <fstream>
#include <sstream>

#include "engine/assets/ResourceStore.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

void RegisterTemplateLoader(ResourceStore& store) {
    store.RegisterLoader(std::string(Template::ResourceKind), {".json"},
                         [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                             std::ifstream in(file, std::ios::binary);
                             std::ostringstream text;
                             text << in.rdbuf();
                             auto json = SceneDocument::Parse(text.str(), file.string());
                             if (!json) return nullptr;
                             return std::make_shared<Template>(std::move(*json));
                         });
}

}  // namespace engine
