#pragma once

// Registers every component type of the app (after the engine's own).
void RegisterAppTypes();
