#include "engine/ui/EventSystem.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The object itself or its nearest parent with an active handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Delivers an event to every active handler of that kind on the object.
template <class Handler>
void Deliver(GameObject& object, void (Handler::*method)(const PointerEventData&), const PointerEventData& event,
             std::string_view callback) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<Handler*>(c);
        InvokeSafely(*c, callback, [&] { (handler->*method)(event); });
    }
}

}  // namespace

void EventSystem::EnsureInstalled(World& world) { world.State<EventSystem>(); }

EventSystem::EventSystem(World& owner) : world(owner) {
    world.AddBeforeUpdateHook([this] { ProcessFrame(); });
}

GameObject* EventSystem::RaycastTopmost(const World& world, Vec2 screen) {
    auto canvases = Canvas::RootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* hit = nullptr;
        Vec2 point = (*it)->ScreenToWorldPoint(screen).XY();
        CanvasWalker::Walk(**it, [&](const UiElement& e) {
            if (e.blocksRaycasts && e.graphic->RaycastTarget() && e.ContainsWorldPoint(point))
                hit = e.graphic->GetGameObject();  // later elements are drawn over earlier ones
        });
        if (hit) return hit;
    }
    return nullptr;
}

void EventSystem::ProcessFrame() {
    std::vector<Canvas*> roots = Canvas::RootCanvasesInDrawOrder(world);
    for (Canvas* canvas : roots) canvas->UpdateRect();
    // Cameras that match the canvas follow the primary one.
    world.State<PrimaryCanvasScaling>().scaling = roots.empty() ? CanvasScaling{} : roots.front()->Scaling();
    ProcessMouse();
    if (!Input::SimulateMouseWithTouches()) ProcessTouches();
}

void EventSystem::ProcessMouse() {
    const int id = PointerEventData::MOUSE;
    Vec2 position = Input::MousePosition();
    if (Input::GetMouseButtonUp(0) && presses.contains(id)) PointerUp(id, position, false);
    if (Input::GetMouseButtonDown(0)) {
        PointerDown(id, position);
        if (!Input::GetMouseButton(0)) PointerUp(id, position, false);  // pressed and released within the frame
    }
}

void EventSystem::ProcessTouches() {
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began: PointerDown(touch.fingerId, touch.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                PointerUp(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: break;
        }
    }
}

void EventSystem::PointerDown(int pointerId, Vec2 position) {
    GameObject* target = RaycastTopmost(world, position);
    PointerEventData event{pointerId, position, position, target};
    GameObject* pressed = HandlerObject<IPointerDownHandler>(target);
    if (pressed)
        Deliver<IPointerDownHandler>(*pressed, &IPointerDownHandler::OnPointerDown, event, "OnPointerDown");
    else
        pressed = HandlerObject<IPointerClickHandler>(target);
    presses[pointerId] = {pressed, position};
}

void EventSystem::PointerUp(int pointerId, Vec2 position, bool canceled) {
    auto it = presses.find(pointerId);
    if (it == presses.end()) return;
    Press press = it->second;
    presses.erase(it);
    GameObject* pressed = press.pressed.Get();
    if (!pressed) return;
    GameObject* target = RaycastTopmost(world, position);
    PointerEventData event{pointerId, position, press.position, target};
    bool releasedOverPressed = HandlerObject<IPointerClickHandler>(target) == pressed;
    Deliver<IPointerUpHandler>(*pressed, &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
    if (!canceled && releasedOverPressed)
        Deliver<IPointerClickHandler>(*pressed, &IPointerClickHandler::OnPointerClick, event, "OnPointerClick");
}

}  // namespace engine
