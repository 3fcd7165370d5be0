#pragma once
#include <string>
#include <vector>

#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"

// Reads the two chart documents from the resource store. A missing or malformed document
// gives an error line naming the document and what is wrong where (the parse position, or
// the value of the wrong type: "[0].notesList[3].midiNumber: expected a string") and an
// empty list.
class ResourcesLoader {
public:
    static inline const std::string fluteSettingsPath = "Json/flutes_settings";
    static inline const std::string namingConventionsPath = "Json/naming_conventions";
    static inline const std::string flutePhotosPath = "FlutePhotos/";

    static std::vector<Flute> LoadFlutes();
    static std::vector<NamingConventionProperty> LoadNamingConventions();
    // Starts reading and parsing both documents on worker threads, for the next LoadFlutes and
    // LoadNamingConventions in this world (the init scene reads them while it waits, so that
    // the main scene's first frame does not). Those give the same lists and log the same lines
    // as a read at that moment; the store must not change its files meanwhile.
    static void ReadAhead();
};
