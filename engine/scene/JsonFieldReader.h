#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/DocumentContext.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Reads declared fields from a JSON object. A value of the wrong shape leaves its field
// unset and gives one error line naming the document and the field; absent keys leave
// fields untouched. Data documents (ReadContext::dataDocument) use the fields' document keys.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const Json& object, ReadContext& context);

    bool IsReading() const override { return true; }
    void Visit(const FieldInfo& f, bool& v) override;
    void Visit(const FieldInfo& f, int64_t& v) override;
    void Visit(const FieldInfo& f, double& v) override;
    void Visit(const FieldInfo& f, std::string& v) override;
    void Visit(const FieldInfo& f, Vec2& v) override;
    void Visit(const FieldInfo& f, Vec3& v) override;
    void Visit(const FieldInfo& f, Color& v) override;
    void Visit(const FieldInfo& f, Quat& v) override;
    void VisitRef(const FieldInfo& f, ObjectRefSlot slot) override;
    void VisitResource(const FieldInfo& f, ResourceSlot slot) override;
    bool BeginRecord(const FieldInfo& f) override;
    void EndRecord() override;
    bool BeginList(const FieldInfo& f, size_t& size) override;
    void EndList() override;
    bool BeginMap(const FieldInfo& f, std::vector<std::string>& keys) override;
    void EndMap() override;
    bool Has(const FieldInfo& f) const override;

private:
    struct Frame {
        const Json* node;
        size_t index = 0;  // next element, for arrays
        std::string label;
    };
    // The value for a field (consumes the next element inside a list); null if absent.
    const Json* Take(const FieldInfo& f, std::string& label);
    const Json* Peek(const FieldInfo& f) const;
    // The key that a field has in this document.
    std::string_view KeyOf(const FieldInfo& f) const;
    // Moves into a record or list value (reporting any other kind); null when absent or wrong.
    const Json* Enter(const FieldInfo& f, bool wantArray);
    void Fail(const std::string& label, const std::string& message);
    // Takes the field's value, if present, and reports `expected` when `accept` refuses it.
    template <class Accept>
    void ReadValue(const FieldInfo& f, const char* expected, Accept accept);
    std::string Label(const std::string& leaf) const;
    bool ReadFloats(const Json& node, float* out, size_t minCount, size_t maxCount);

    std::vector<Frame> stack;
    ReadContext& context;
};

}  // namespace engine
