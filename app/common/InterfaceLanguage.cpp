#include "app/common/InterfaceLanguage.h"

#include "app/init_scene/SceneLoader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "sdk/localization/Localization.h"

namespace InterfaceLanguage {

std::string Stored(const std::filesystem::path& dataDirectory) {
    std::filesystem::path file = dataDirectory / FILE_NAME;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    auto text = engine::AtomicFile::ReadSmall(file, 4096);
    engine::Json json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (!json.is_object() || !json["language"].is_string()) {
        engine::Log::Warning("The language choice in " + file.string() + " cannot be read; the system's is used");
        return {};
    }
    return json["language"].get<std::string>();
}

void Choose(const std::string& language) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    if (!store || language == Localization::CurrentLanguageName()) return;
    std::string chosen = Localization::SetLanguage(*store, language);
    if (engine::Platform* platform = engine::Platform::Current()) {
        std::filesystem::path file = platform->DataDirectory() / FILE_NAME;
        if (auto kept = engine::AtomicFile::Replace(file, engine::Json{{"language", chosen}}.dump() + "\n"); !kept)
            engine::Log::Warning("The language choice cannot be kept (" + kept.Error() + ")");
    }
    if (SceneLoader* loader = SceneLoader::Instance()) loader->SwitchToScene(Scenes::MainScene);
}

}  // namespace InterfaceLanguage
