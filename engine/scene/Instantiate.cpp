#include "engine/scene/Instantiate.h"

#include "engine/assets/ResourceStore.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

GameObject* BuildLive(World& world, const Json& tree, GameObject* parent, ReadContext& ctx) {
    Scene* scene = parent ? parent->GetScene() : &world.ActiveScene();
    if (!scene) scene = &world.ActiveScene();
    GameObject* root = SceneDocument::BuildTree(tree, *scene, parent, ctx);
    if (root) world.Awaken({root});
    return root;
}

}  // namespace

GameObject* CloneTree(World& world, const GameObject& original, GameObject* parent) {
    std::vector<std::shared_ptr<Resource>> resources;
    WriteContext wctx;
    wctx.encoding = RefEncoding::CloneId;
    wctx.cloneResources = &resources;
    Json tree = SceneDocument::WriteTree(original, wctx);

    ReadContext rctx;
    rctx.document = "copy of '" + original.Name() + "'";
    rctx.encoding = RefEncoding::CloneId;
    rctx.cloneResources = &resources;
    rctx.resources = ResourceStore::Current();
    return BuildLive(world, tree, parent, rctx);
}

GameObject* InstantiateTemplate(World& world, const Template& source, GameObject* parent) {
    ReadContext ctx;
    ctx.document = source.Path().empty() ? "template" : source.Path();
    ctx.resources = ResourceStore::Current();
    return BuildLive(world, source.Root(), parent, ctx);
}

}  // namespace engine
