#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <optional>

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
    return command;
}

std::optional<DrawCommand> CommandFor(const SpriteRenderer& renderer, const CameraProjection& camera) {
    const auto& sprite = renderer.GetSprite();
    if (!sprite || renderer.GetColor().a <= 0) return std::nullopt;
    Vec2 size = sprite->RectSize() / sprite->PixelsPerUnit();
    Vec2 min = -Vec2::Scale(sprite->Pivot(), size);
    Vec2 max = min + size;
    Matrix4 toWorld = renderer.GetTransform()->LocalToWorld();
    const Vec2 local[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.sprite = sprite;
    command.color = renderer.GetColor();
    for (int i = 0; i < 4; ++i) {
        Vec3 screen = camera.WorldToScreenPoint(toWorld.MultiplyPoint(Vec3(local[i])));
        command.corners[i] = {screen.x, camera.pixelSize.y - screen.y};
    }
    return command;
}

// What a draw list is made of, gathered in one pass over the world. Components are matched
// by their registered type name: these are leaf types, and a name compare is much cheaper
// than a failed dynamic_cast on every component of every object.
struct Drawables {
    const Camera* mainCamera = nullptr;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const Canvas*> canvases;

    explicit Drawables(const World& world) {
        world.ForEachObject([this](GameObject& object) {
            bool active = false, activeKnown = false;
            for (const auto& c : object.Components()) {
                std::string_view type = c->TypeName();
                if (type != Camera::StaticTypeName && type != SpriteRenderer::StaticTypeName &&
                    type != Canvas::StaticTypeName)
                    continue;
                if (!activeKnown) {
                    active = object.ActiveInHierarchy();
                    activeKnown = true;
                }
                if (active && c->Enabled()) Add(*c, object);
            }
        });
        std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->SortingOrder() < b->SortingOrder();
        });
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    }

    void Add(const Component& c, const GameObject& object) {
        std::string_view type = c.TypeName();
        if (type == Camera::StaticTypeName) {
            if (!mainCamera && object.CompareTag(Camera::MAIN_CAMERA_TAG)) mainCamera = static_cast<const Camera*>(&c);
        } else if (type == SpriteRenderer::StaticTypeName) {
            sprites.push_back(static_cast<const SpriteRenderer*>(&c));
        } else if (auto* canvas = static_cast<const Canvas*>(&c); canvas->IsRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
};

}  // namespace

DrawList DrawListBuilder::Build(const World& world) {
    DrawList list;
    list.width = Screen::Width();
    list.height = Screen::Height();
    Drawables drawables(world);
    if (drawables.mainCamera) {
        list.clearColor = drawables.mainCamera->BackgroundColor();
        CameraProjection camera = drawables.mainCamera->Projection();
        for (const SpriteRenderer* r : drawables.sprites)
            if (auto command = CommandFor(*r, camera)) list.commands.push_back(std::move(*command));
    }
    for (const Canvas* canvas : drawables.canvases) AppendCanvas(*canvas, list);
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
