#pragma once
#include <string>
#include <vector>

#include "app/main_scene/Flute.h"
#include "app/main_scene/NamingConventionProperty.h"

// Reads the two chart documents from the resource store. A missing or malformed document
// gives an error line naming the document (and the parse position) and an empty list.
class ResourcesLoader {
public:
    static inline const std::string fluteSettingsPath = "Json/flutes_settings";
    static inline const std::string namingConventionsPath = "Json/naming_conventions";
    static inline const std::string flutePhotosPath = "FlutePhotos/";

    static std::vector<Flute> LoadFlutes();
    static std::vector<NamingConventionProperty> LoadNamingConventions();
};
