#pragma once

namespace engine {

class PreferenceStore;

// Reaches the process-wide services that have no owner in the scene. The executable (or a
// test) installs them; without an installed preference store an in-memory one is used.
class Services {
public:
    static PreferenceStore& Preferences();
    static void SetPreferences(PreferenceStore* store);
};

}  // namespace engine
