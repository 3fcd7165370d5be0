// The list of the app's component types. A new app component gets one line here.
#include "app/AppTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterAppTypes() {}
