#include "app/ui/LinkIsActive.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

void LinkIsActive::Fields(engine::FieldVisitor& v) { v.Field("_linkedObject", _linkedObject); }

void LinkIsActive::Mirror() {
    if (_linkedObject) _linkedObject->SetActive(GetGameObject()->ActiveInHierarchy());
}
