#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/EData.h"

// Authoring-side writer: saves records as indented JSON into the authoring project's naming
// document, replacing its whole content.
class JsonWriter {
public:
    static inline const std::string fluteSettingsSourcePath = "Assets/Game/Resources/Json/flutes_settings";
    static inline const std::string namingConventionsSourcePath = "Assets/Game/Resources/Json/naming_conventions";

    template <class T>
    static void Save(const T& obj) {
        SaveTo(obj, namingConventionsSourcePath + ".json");
    }

    // The same, to another file (tests, other documents).
    template <class T>
    static void SaveTo(const T& obj, const std::string& path) {
        nlohmann::ordered_json json = obj;
        std::string text = json.dump(4);
        EData::Save(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
};
