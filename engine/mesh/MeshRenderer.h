#pragma once
#include <memory>
#include <string>

#include "engine/mesh/Model.h"
#include "engine/render/View3d.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws one mesh of a model, rigidly, at its object's transform.
class MeshRenderer : public Component {
    SORVANE_COMPONENT(MeshRenderer)
public:
    void Fields(FieldVisitor& v) override;

    // The mesh as placed now; no mesh when the model lacks it.
    MeshDraw Placed() const;
    std::shared_ptr<const Mesh> GetMesh() const { return model ? model->FindMesh(mesh) : nullptr; }
    void Set(std::shared_ptr<Model> m, std::string meshName) {
        model = std::move(m);
        mesh = std::move(meshName);
    }

private:
    std::shared_ptr<Model> model;
    std::string mesh;  // its name in the model
};

}  // namespace engine
