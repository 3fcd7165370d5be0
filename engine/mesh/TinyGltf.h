#pragma once
// tinygltf (Debian's libtinygltf-dev) as the engine and the tools use it: models carry no
// images, so image decoding and writing are left out. Include this, never <tiny_gltf.h>, so
// that every user sees the same declarations.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
