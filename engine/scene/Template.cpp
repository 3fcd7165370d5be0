#include "engine/scene/Template.h"

#include "engine/assets/ResourceStore.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"

namespace engine {

void RegisterTemplateLoader(ResourceStore& store) {
    store.RegisterLoader(std::string(Template::ResourceKind), {".json"},
                         [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                             auto text = ReadWholeFile(file);
                             if (!text) {
                                 Log::Error(file.string() + ": " + text.Error());
                                 return nullptr;
                             }
                             auto json = ParseJsonText(*text, file.string());
                             if (!json) {
                                 Log::Error(json.Error());
                                 return nullptr;
                             }
                             return std::make_shared<Template>(std::move(*json));
                         });
}

}  // namespace engine
