#include "engine/scene/JsonFieldWriter.h"

#include "engine/core/Resource.h"
#include "engine/core/Tidy.h"
#include "engine/scene/GameObject.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(Json& object, const WriteContext& ctx) : context(ctx) {
    if (!object.is_object()) object = Json::object();
    stack.push_back(&object);
}

Json& JsonFieldWriter::Slot(const FieldInfo& f) {
    Json& top = *stack.back();
    if (top.is_array()) {
        top.push_back(nullptr);
        return top.back();
    }
    return top[std::string(context.dataDocument && !f.key.empty() ? f.key : f.name)];
}

double JsonFieldWriter::Number(double value) const {
    return context.encoding == RefEncoding::CloneId ? value : Tidy(value);
}

void JsonFieldWriter::Visit(const FieldInfo& f, double& v) { Put(f, Number(v)); }
void JsonFieldWriter::Visit(const FieldInfo& f, Vec2& v) { Put(f, Json::array({Number(v.x), Number(v.y)})); }
void JsonFieldWriter::Visit(const FieldInfo& f, Vec3& v) {
    Put(f, Json::array({Number(v.x), Number(v.y), Number(v.z)}));
}
void JsonFieldWriter::Visit(const FieldInfo& f, Color& v) {
    Put(f, Json::array({Number(v.r), Number(v.g), Number(v.b), Number(v.a)}));
}

void JsonFieldWriter::Visit(const FieldInfo& f, Quat& v) {
    if (context.encoding != RefEncoding::CloneId) return FieldVisitor::Visit(f, v);
    Put(f, Json::array({v.x, v.y, v.z, v.w}));
}

void JsonFieldWriter::VisitRef(const FieldInfo& f, ObjectRefSlot slot) {
    Object* target = Object::Find(*slot.id);
    if (!target) {
        Put(f, nullptr);
        return;
    }
    if (context.encoding == RefEncoding::CloneId) {
        Put(f, Json{{"$id", slot.id->Packed()}});
        return;
    }
    GameObject* owner = slot.owner(target);
    Put(f, owner ? Json(owner->Path()) : Json(nullptr));
}

void JsonFieldWriter::VisitResource(const FieldInfo& f, ResourceSlot slot) {
    const std::shared_ptr<Resource>& r = *slot.value;
    if (!r) {
        Put(f, nullptr);
        return;
    }
    if (context.encoding == RefEncoding::CloneId && context.cloneResources) {
        context.cloneResources->push_back(r);
        Put(f, Json{{"$res", context.cloneResources->size() - 1}});
        return;
    }
    Put(f, context.resourceNames || r->Path().empty() ? r->Name() : r->Path());
}

bool JsonFieldWriter::BeginRecord(const FieldInfo& f) {
    Json& slot = Slot(f);
    slot = Json::object();
    stack.push_back(&slot);
    return true;
}

bool JsonFieldWriter::BeginList(const FieldInfo& f, size_t&) {
    Json& slot = Slot(f);
    slot = Json::array();
    stack.push_back(&slot);
    return true;
}

bool JsonFieldWriter::BeginMap(const FieldInfo& f, std::vector<std::string>&) {
    Json& slot = Slot(f);
    slot = Json::object();
    stack.push_back(&slot);
    return true;
}

}  // namespace engine
