// Feeds arbitrary bytes to the glTF model loader. Besides crashes and memory errors it checks
// that every model it accepts holds together: each mesh valid against the skeleton.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/mesh/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto model = engine::Model::FromGlb(std::span(data, size));
    if (!model) return 0;
    for (const auto& [name, mesh] : (*model)->meshes)
        if (!mesh->Validate((*model)->skeleton.Size())) std::abort();
    if ((*model)->skeleton.inverseBind.size() != (*model)->skeleton.Size()) std::abort();
    return 0;
}
