#pragma once
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/DocumentContext.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Writes declared fields into a JSON object: for documents and state dumps (references
// as object paths, resources by path) or for copying a tree (references by id).
class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(Json& object, const WriteContext& context);

    bool IsReading() const override { return false; }
    bool Wants(const FieldInfo& info) const override { return !info.runtime || context.includeRuntime; }
    void Visit(const FieldInfo& f, bool& v) override { Put(f, v); }
    void Visit(const FieldInfo& f, int64_t& v) override { Put(f, v); }
    void Visit(const FieldInfo& f, double& v) override;
    void Visit(const FieldInfo& f, std::string& v) override { Put(f, v); }
    void Visit(const FieldInfo& f, Vec2& v) override;
    void Visit(const FieldInfo& f, Vec3& v) override;
    void Visit(const FieldInfo& f, Color& v) override;
    void Visit(const FieldInfo& f, Quat& v) override;
    void VisitRef(const FieldInfo& f, ObjectRefSlot slot) override;
    void VisitResource(const FieldInfo& f, ResourceSlot slot) override;
    bool BeginRecord(const FieldInfo& f) override;
    void EndRecord() override { stack.pop_back(); }
    bool BeginList(const FieldInfo& f, size_t& size) override;
    void EndList() override { stack.pop_back(); }
    bool BeginMap(const FieldInfo& f, std::vector<std::string>& keys) override;
    void EndMap() override { stack.pop_back(); }
    bool Has(const FieldInfo&) const override { return true; }

private:
    Json& Slot(const FieldInfo& f);
    void Put(const FieldInfo& f, Json value) { Slot(f) = std::move(value); }
    // Tidied for people, exact for a copy.
    double Number(double value) const;

    std::vector<Json*> stack;
    const WriteContext& context;
};

}  // namespace engine
