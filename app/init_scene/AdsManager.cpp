#include "app/init_scene/AdsManager.h"

#include "engine/core/Log.h"

void AdsManager::ShowBanner(bool /*waitForInitialization*/) {
    engine::Log::Info("[AdsManager] The banner will be shown here once the app has an ads service.");
}
