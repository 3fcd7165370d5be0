#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
concept HasStaticTypeName = requires {
    T::StaticTypeName;
};

template <class T>
ObjectRefSlot RefSlotFor(ObjectId* id) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return {id, "GameObject", [](GameObject* o) -> Object* { return o; },
                [](Object* o) -> GameObject* { return static_cast<GameObject*>(o); }};
    } else {
        std::string_view typeName = "Component";
        if constexpr (HasStaticTypeName<T>) typeName = T::StaticTypeName;
        return {id, typeName, [](GameObject* o) -> Object* { return o->GetComponent<T>(); },
                [](Object* o) -> GameObject* { return static_cast<T*>(o)->GetGameObject(); }};
    }
}

}  // namespace engine
