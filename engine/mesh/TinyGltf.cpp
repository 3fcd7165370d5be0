// The one compilation of tinygltf's code, for the engine and the tools.
#define TINYGLTF_IMPLEMENTATION
#include "engine/mesh/TinyGltf.h"
