/*
 * Exposes the model and mesh name as fields and pairs the mesh with its object's current world
 * matrix.
 */
#include "engine/mesh/MeshRenderer.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
    v.Field("model", model);
    v.Field("mesh", mesh);
}

MeshDraw MeshRenderer::Placed() const { return {GetMesh(), GetTransform()->LocalToWorld(), {}}; }

}  // namespace engine
