#pragma once

namespace engine {

// Registers every component type of the engine layer with the ComponentRegistry.
void RegisterEngineTypes();

}  // namespace engine
