#include "app/init_scene/Undestroyable.h"

#include "engine/scene/World.h"

void Undestroyable::Awake() { engine::World::Current().DontDestroyOnLoad(GetGameObject()); }
