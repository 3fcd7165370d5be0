#pragma once
#include "engine/scene/Component.h"

// Starts the app from the init scene. At its creation it keeps the screen awake when asked
// to, initializes the long-lived components that need an explicit start, and starts a task
// that, after 2 seconds of game time, loads the main scene in the background without a fade.
// Deactivating or destroying its object before then stops that task, and with it the switch.
class Initializer : public engine::Component {
    SORVANE_COMPONENT(Initializer)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The screen never dims or locks while the app runs.
    bool disableScreenSleep = false;

    // Game-time seconds from the creation to the switch to the main scene.
    static constexpr float MAIN_SCENE_DELAY = 2;

private:
    void InitializeSingletons();
};
