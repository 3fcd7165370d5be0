#pragma once
#include <vector>

#include "engine/core/Result.h"

namespace tinygltf {
class Model;
}

namespace engine {

// The elements of a glTF accessor as floats (normalized integers scaled to 0..1, other
// integers as they are), `components` per element; checked against the buffers.
Result<std::vector<float>> ReadAccessor(const tinygltf::Model& gltf, int accessor, int components);
// The elements of an index or joint accessor as unsigned integers.
Result<std::vector<unsigned>> ReadIntegers(const tinygltf::Model& gltf, int accessor, int components);

}  // namespace engine
