#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

BoxCollider2D* Physics2D::OverlapPoint(const World& world, Vec2 worldPoint) {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (BoxCollider2D* c : world.FindObjectsOfType<BoxCollider2D>()) {
        if (!c->Enabled() || !c->OverlapPoint(worldPoint)) continue;
        float z = c->GetTransform()->Position().z;
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace engine
