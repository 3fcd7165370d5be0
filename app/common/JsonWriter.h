#pragma once
#include <string>

#include "app/common/EData.h"
#include "engine/scene/DataDocument.h"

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

    // The same, to another file (tests, other documents). The text is UTF-8 without a
    // byte-order mark, the keys are the documents' own, in field order.
    template <class T>
    static void SaveTo(const T& obj, const std::string& path) {
        std::string text = engine::WriteData(obj).dump(4);
        EData::Save(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
};
