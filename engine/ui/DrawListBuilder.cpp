#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <optional>

#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// From a canvas's world space to screen pixels with the origin at the top left.
struct CanvasMapping {
    Matrix4 worldToCanvas;
    Vec2 canvasMin;
    float scale;
    float screenHeight;

    Vec2 ToScreen(Vec3 world) const {
        Vec2 p = (worldToCanvas.MultiplyPoint(world).XY() - canvasMin) * scale;
        return {p.x, screenHeight - p.y};
    }
};

std::optional<CanvasMapping> MappingOf(const Canvas& canvas) {
    const Canvas* root = &canvas;
    for (GameObject* o = canvas.GetGameObject()->Parent(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    auto* rect = dynamic_cast<RectTransform*>(root->GetTransform());
    if (!rect) return std::nullopt;
    return CanvasMapping{rect->WorldToLocal(), rect->GetRect().Min(), canvas.ScaleFactor(), Screen::Size().y};
}

// The corners of a rectangle in the draw list's order: top left, top right, bottom right,
// bottom left (world corners come lower left, upper left, upper right, lower right).
void SetCorners(DrawCommand& command, const Vec3 world[4], const CanvasMapping& mapping) {
    command.corners[0] = mapping.ToScreen(world[1]);
    command.corners[1] = mapping.ToScreen(world[2]);
    command.corners[2] = mapping.ToScreen(world[3]);
    command.corners[3] = mapping.ToScreen(world[0]);
}

std::optional<DrawCommand> CommandFor(const UiElement& e, const CanvasMapping& mapping) {
    Color color = e.graphic->DrawnColor();
    color.a *= e.alpha;
    if (color.a <= 0) return std::nullopt;
    DrawCommand command;
    command.color = color;
    if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
        command.kind = image->GetSprite() ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
        command.sprite = image->GetSprite();
        command.preserveAspect = image->PreserveAspect();
    } else if (auto* text = dynamic_cast<const Text*>(e.graphic)) {
        if (text->GetText().empty()) return std::nullopt;
        command.kind = DrawCommand::Kind::Text;
        command.text = text->GetText();
        command.fontSizePixels = text->FontSize() * mapping.scale * e.rect->LossyScale().y;
        command.alignment = static_cast<int>(text->Alignment());
        command.wrap = text->Wrap();
        command.bold = text->Bold();
        command.shrinkToFit = text->BestFit();
    } else {
        return std::nullopt;
    }
    Vec3 corners[4];
    e.WorldCorners(corners);
    SetCorners(command, corners, mapping);
    if (e.clipped) {
        // The screen's y grows downwards: the box's top edge in the world is its top on screen.
        Vec2 topLeft = mapping.ToScreen({e.clipMin.x, e.clipMax.y, 0});
        Vec2 bottomRight = mapping.ToScreen({e.clipMax.x, e.clipMin.y, 0});
        command.clip[0] = topLeft.x;
        command.clip[1] = topLeft.y;
        command.clip[2] = std::max(0.0f, bottomRight.x - topLeft.x);
        command.clip[3] = std::max(0.0f, bottomRight.y - topLeft.y);
    }
    return command;
}

std::optional<DrawCommand> CommandFor(const SpriteRenderer& renderer, const CameraProjection& camera,
                                      const Camera& viewer) {
    const auto& sprite = renderer.GetSprite();
    if (!sprite || renderer.GetColor().a <= 0) return std::nullopt;
    Vec2 size = sprite->RectSize() / sprite->PixelsPerUnit();
    Vec2 min = -Vec2::Scale(sprite->Pivot(), size);
    Vec2 max = min + size;
    Matrix4 toWorld = renderer.GetTransform()->LocalToWorld();
    const Vec2 local[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    int viewport[4];
    viewer.ViewportPixels(viewport);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.sprite = sprite;
    command.color = renderer.GetColor();
    for (int i = 0; i < 4; ++i) {
        Vec3 screen = camera.WorldToScreenPoint(toWorld.MultiplyPoint(Vec3(local[i])));
        command.corners[i] = {static_cast<float>(viewport[0]) + screen.x,
                              static_cast<float>(viewport[1]) + camera.pixelSize.y - screen.y};
    }
    return command;
}

// What a draw list is made of, gathered in one pass over the world. Components are matched
// by their registered type name: these are leaf types, and a name compare is much cheaper
// than a failed dynamic_cast on every component of every object.
struct Drawables {
    const Camera* mainCamera = nullptr;
    std::vector<const Camera*> cameras;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SkinnedMeshRenderer*> skinnedMeshes;
    std::vector<const Canvas*> canvases;

    explicit Drawables(const World& world) {
        world.ForEachObject([this](GameObject& object) {
            bool active = false, activeKnown = false;
            for (const auto& c : object.Components()) {
                if (!Drawn(c->TypeName())) continue;
                if (!activeKnown) {
                    active = object.ActiveInHierarchy();
                    activeKnown = true;
                }
                if (active && c->Enabled()) Add(*c, object);
            }
        });
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->SortingOrder() < b->SortingOrder();
        });
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    }

    static bool Drawn(std::string_view type) {
        return type == Camera::StaticTypeName || type == SpriteRenderer::StaticTypeName ||
               type == Canvas::StaticTypeName || type == MeshRenderer::StaticTypeName ||
               type == SkinnedMeshRenderer::StaticTypeName;
    }

    void Add(const Component& c, const GameObject& object) {
        std::string_view type = c.TypeName();
        if (type == Camera::StaticTypeName) {
            auto* camera = static_cast<const Camera*>(&c);
            cameras.push_back(camera);
            if (!mainCamera && object.CompareTag(Camera::MAIN_CAMERA_TAG)) mainCamera = camera;
        } else if (type == SpriteRenderer::StaticTypeName) {
            sprites.push_back(static_cast<const SpriteRenderer*>(&c));
        } else if (type == MeshRenderer::StaticTypeName) {
            meshes.push_back(static_cast<const MeshRenderer*>(&c));
        } else if (type == SkinnedMeshRenderer::StaticTypeName) {
            skinnedMeshes.push_back(static_cast<const SkinnedMeshRenderer*>(&c));
        } else if (auto* canvas = static_cast<const Canvas*>(&c); canvas->IsRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
};

bool SeenBy(const Camera& camera, const Component& renderer) { return camera.Sees(renderer.GetGameObject()->Layer()); }

// What a camera sees in 3D, or nothing when it sees no mesh.
std::optional<DrawCommand> ViewFor(const Camera& camera, const Drawables& d) {
    View3d view;
    for (const MeshRenderer* r : d.meshes)
        if (SeenBy(camera, *r) && r->GetMesh()) view.meshes.push_back(r->Placed());
    for (const SkinnedMeshRenderer* r : d.skinnedMeshes)
        if (SeenBy(camera, *r) && r->GetMesh()) view.meshes.push_back(r->Placed());
    if (view.meshes.empty()) return std::nullopt;
    int pixels[4];
    camera.ViewportPixels(pixels);
    view.x = pixels[0];
    view.y = pixels[1];
    view.width = pixels[2];
    view.height = pixels[3];
    CameraProjection p = camera.Projection();
    view.worldToCamera = p.worldToCamera;
    view.orthographic = p.orthographic;
    view.orthographicSize = p.orthographicSize;
    view.tanHalfFov = p.tanHalfFov;
    view.nearPlane = camera.NearClipPlane();
    view.farPlane = camera.FarClipPlane();
    view.background = camera.BackgroundColor();
    DrawCommand command;
    command.kind = DrawCommand::Kind::View3d;
    command.view3d = View3dRef(std::move(view));
    return command;
}

// A camera's part of the list: its viewport cleared (but for the main camera's, which the
// list's clear colour is), its 3D view, then its sprites.
void AppendCamera(const Camera& camera, const Drawables& d, DrawList& list) {
    auto view = ViewFor(camera, d);
    if (&camera != d.mainCamera && !view) {
        int pixels[4];
        camera.ViewportPixels(pixels);
        DrawCommand clear;
        clear.color = camera.BackgroundColor();
        auto x0 = static_cast<float>(pixels[0]), y0 = static_cast<float>(pixels[1]);
        auto x1 = x0 + static_cast<float>(pixels[2]), y1 = y0 + static_cast<float>(pixels[3]);
        clear.corners[0] = {x0, y0};
        clear.corners[1] = {x1, y0};
        clear.corners[2] = {x1, y1};
        clear.corners[3] = {x0, y1};
        list.commands.push_back(std::move(clear));
    }
    if (view) list.commands.push_back(std::move(*view));
    CameraProjection projection = camera.Projection();
    for (const SpriteRenderer* r : d.sprites)
        if (SeenBy(camera, *r))
            if (auto command = CommandFor(*r, projection, camera)) list.commands.push_back(std::move(*command));
}

}  // namespace

DrawList DrawListBuilder::Build(const World& world) {
    DrawList list;
    list.width = Screen::Width();
    list.height = Screen::Height();
    Drawables drawables(world);
    if (drawables.mainCamera) list.clearColor = drawables.mainCamera->BackgroundColor();
    // Cameras and canvases in one order: a camera before the canvases whose sorting order is
    // not below its depth.
    auto canvas = drawables.canvases.begin();
    for (const Camera* camera : drawables.cameras) {
        for (; canvas != drawables.canvases.end() && (*canvas)->SortingOrder() < camera->Depth(); ++canvas)
            AppendCanvas(**canvas, list);
        AppendCamera(*camera, drawables, list);
    }
    for (; canvas != drawables.canvases.end(); ++canvas) AppendCanvas(**canvas, list);
    return list;
}

void DrawListBuilder::AppendCanvas(const Canvas& canvas, DrawList& list) {
    auto mapping = MappingOf(canvas);
    if (!mapping) return;
    CanvasWalker::Walk(canvas, [&](const UiElement& e) {
        if (auto command = CommandFor(e, *mapping)) list.commands.push_back(std::move(*command));
    });
}

}  // namespace engine
