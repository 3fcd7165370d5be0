#include "app/three_d/Manager3dVersion.h"

#include "engine/assets/ResourceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void PlaceIn3d::Fields(engine::FieldVisitor& v) {
    v.Field("rect", rect);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
}

void Manager3dVersion::Fields(engine::FieldVisitor& v) {
    v.Field("Is3D", Is3D);
    v.Field("shownIn3D", shownIn3D);
    v.Field("hiddenIn3D", hiddenIn3D);
    v.Field("placedIn3D", placedIn3D);
}

Manager3dVersion* Manager3dVersion::InScene() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    auto found = world->FindObjectsOfType<Manager3dVersion>(true);
    return found.empty() ? nullptr : found.front();
}

void Manager3dVersion::Remember(bool is3D) {
    engine::PreferenceStore& preferences = engine::PreferenceStore::Current();
    preferences.SetInt(REMEMBERED_VARIANT_KEY, is3D ? 1 : 0);
    preferences.Save();
}

void Manager3dVersion::Awake() {
    const engine::PreferenceStore& preferences = engine::PreferenceStore::Current();
    if (preferences.HasKey(REMEMBERED_VARIANT_KEY)) Is3D = preferences.GetInt(REMEMBERED_VARIANT_KEY) != 0;
}

void Manager3dVersion::OnEnable() {
    if (!Is3D) return;
    // First, so that the 3D camera finds its labels among them as it is created.
    for (auto& o : shownIn3D)
        if (o) o->SetActive(true);
    for (auto& o : hiddenIn3D)
        if (o) o->SetActive(false);
    for (const PlaceIn3d& place : placedIn3D)
        if (engine::RectTransform* rect = place.rect.Get()) {
            rect->SetAnchorMin(place.anchorMin);
            rect->SetAnchorMax(place.anchorMax);
            rect->SetPivot(place.pivot);
            rect->SetAnchoredPosition(place.anchoredPosition);
        }
    engine::World* world = engine::World::CurrentOrNull();
    engine::ResourceStore* store = engine::ResourceStore::Current();
    auto instrument = store ? store->Load<engine::Template>("Templates/3DInstrument") : nullptr;
    if (!world || !instrument) return;
    engine::GameObject* instance = world->Instantiate(*instrument, nullptr);
    if (!instance) return;
    instance->GetTransform()->SetLocalScale({1, 1, 1});
    instance->GetTransform()->SetPosition({0, 0, 0});
    instance->SetActive(true);
    if (engine::GameObject* bar = world->Find("TopBar 2D")) bar->SetActive(false);
}
