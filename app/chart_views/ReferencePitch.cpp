#include "app/chart_views/ReferencePitch.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/platform/PreferenceStore.h"

namespace ReferencePitch {

namespace {
bool IsChoice(int hz) { return std::find(CHOICES.begin(), CHOICES.end(), hz) != CHOICES.end(); }
}  // namespace

int Stored() {
    const int hz = engine::PreferenceStore::Current().GetInt(PREFERENCE_KEY, CLIPS_HZ);
    return IsChoice(hz) ? hz : CLIPS_HZ;
}

void Choose(int hz) {
    if (!IsChoice(hz)) return;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    prefs.SetInt(PREFERENCE_KEY, hz);
    prefs.Save();
    Apply(hz);
}

void Apply(int hz) {
    if (engine::Mixer* mixer = engine::Mixer::Current()) mixer->SetPitchRatio(static_cast<double>(hz) / CLIPS_HZ);
}

}  // namespace ReferencePitch
