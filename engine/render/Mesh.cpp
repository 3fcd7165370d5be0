#include "engine/render/Mesh.h"

namespace engine {

Result<void> Mesh::Validate(size_t jointCount) const {
    size_t n = positions.size();
    if (normals.size() != n) return Failure{"mesh \"" + name + "\": one normal per vertex needed"};
    if (!colors.empty() && colors.size() != n) return Failure{"mesh \"" + name + "\": one colour per vertex needed"};
    if (!skin.empty() && skin.size() != n) return Failure{"mesh \"" + name + "\": one skin entry per vertex needed"};
    if (indices.size() % 3 != 0) return Failure{"mesh \"" + name + "\": indices do not make whole triangles"};
    for (std::uint32_t i : indices)
        if (i >= n) return Failure{"mesh \"" + name + "\": an index names no vertex"};
    for (const Part& p : parts) {
        if (p.firstIndex % 3 != 0 || p.indexCount % 3 != 0 || p.firstIndex > indices.size() ||
            p.indexCount > indices.size() - p.firstIndex)
            return Failure{"mesh \"" + name + "\": a part lies outside the triangles"};
        if (p.material >= materials.size()) return Failure{"mesh \"" + name + "\": a part names no material"};
    }
    for (const VertexSkin& s : skin)
        for (int k = 0; k < 4; ++k)
            if (s.weights[size_t(k)] != 0 && s.joints[size_t(k)] >= jointCount)
                return Failure{"mesh \"" + name + "\": a vertex names a joint the skeleton lacks"};
    return {};
}

}  // namespace engine
