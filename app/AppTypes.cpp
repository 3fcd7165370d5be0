// The list of the app's component types. A new app component gets one line here.
#include "app/AppTypes.h"

#include "app/init_scene/Undestroyable.h"
#include "app/common/AnalyticsManager.h"
#include "app/main_scene/LongPressButton.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterAppTypes() {
    engine::ComponentRegistry::Register<Undestroyable>();
    engine::ComponentRegistry::Register<LongPressButton>();
}
