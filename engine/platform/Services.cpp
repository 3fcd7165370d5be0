#include "engine/platform/Services.h"

#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {
PreferenceStore* installed = nullptr;
}

PreferenceStore& Services::Preferences() {
    static PreferenceStore inMemory;
    return installed ? *installed : inMemory;
}

void Services::SetPreferences(PreferenceStore* store) { installed = store; }

}  // namespace engine
