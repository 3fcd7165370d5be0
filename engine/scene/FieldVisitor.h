#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;
class Resource;

// How a field is treated besides its name.
struct FieldInfo {
    std::string_view name = {};
    std::string_view alias = {};  // an older key that documents may still use
    std::string_view alias2 = {};
    // The field's key in data documents (read and written with ReadContext/WriteContext
    // dataDocument), when it differs from the name; dumps and scene documents use the name.
    std::string_view key = {};
    bool runtime = false;  // state only: dumped, never loaded or cloned
};

// A reference field to a scene object or to a component of some type on an object.
struct ObjectRefSlot {
    ObjectId* id;
    std::string_view typeName;      // "GameObject" or the component type
    Object* (*pick)(GameObject*);   // object -> the referenced thing, or null
    GameObject* (*owner)(Object*);  // referenced thing -> its object
};

// A reference field to a packaged resource (sprite, audio clip, template...).
struct ResourceSlot {
    std::shared_ptr<Resource>* value;
    std::string_view kind;  // the resource kind, as registered with the ResourceStore
};

// Resolves a reference to a GameObject or to a component type T on an object.
template <class T>
ObjectRefSlot RefSlotFor(ObjectId* id);

class FieldVisitor;

// A record: a type that declares its fields with a Fields(FieldVisitor&) method.
template <class T>
concept FieldRecord = requires(T& record, FieldVisitor& visitor) {
    record.Fields(visitor);
};

template <class T, template <class...> class Template>
inline constexpr bool isSpecializationOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool isSpecializationOf<Template<Args...>, Template> = true;

template <class T>
concept RefField = isSpecializationOf<T, Ref>;
template <class T>
concept ListField = isSpecializationOf<T, std::vector>;
template <class T>
concept OptionalField = isSpecializationOf<T, std::optional>;
template <class T>
concept StringMapField = isSpecializationOf<T, std::map> && std::same_as<typename T::key_type, std::string>;
template <class T>
concept ResourceField = isSpecializationOf<T, std::shared_ptr> && std::is_base_of_v<Resource, typename T::element_type>;

// Walks the fields that a component (or a record inside it) declares. Readers write into
// the fields, writers read them; the same declaration serves loading, cloning and dumping:
//
//     void Fields(FieldVisitor& v) override {
//         v.Field("fadeDuration", fadeDuration);
//         v.Field("sceneLoaderImage", sceneLoaderImage, {.alias = "overlay"});
//     }
//
// Data records declare their document keys beside their names, and leave out what no
// document, copy or dump may see:
//
//     void Fields(FieldVisitor& v) { v.Field("name", name, {.key = "fluteName"}); }
//
// Supported: bool, integers, enums (as numbers), float, double, std::string, Vec2, Vec3,
// Quat (as Euler degrees), Color, Ref<T>, shared_ptr<resource>, records with a Fields
// method, std::vector and std::optional of those, and std::map<std::string, V>.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual bool IsReading() const = 0;
    virtual bool Wants(const FieldInfo& info) const { return !(info.runtime && IsReading()); }

    virtual void Visit(const FieldInfo& f, bool& v) = 0;
    virtual void Visit(const FieldInfo& f, int64_t& v) = 0;
    virtual void Visit(const FieldInfo& f, double& v) = 0;
    virtual void Visit(const FieldInfo& f, std::string& v) = 0;
    virtual void Visit(const FieldInfo& f, Vec2& v) = 0;
    virtual void Visit(const FieldInfo& f, Vec3& v) = 0;
    virtual void Visit(const FieldInfo& f, Color& v) = 0;
    // Rotations are Euler degrees in documents and dumps; a visitor that copies trees may keep
    // the exact quaternion instead.
    virtual void Visit(const FieldInfo& f, Quat& v);
    virtual void VisitRef(const FieldInfo& f, ObjectRefSlot slot) = 0;
    virtual void VisitResource(const FieldInfo& f, ResourceSlot slot) = 0;
    // Records, lists and maps: the visitor moves into the field; Begin returns false when the
    // field is absent (readers) so that the caller leaves it untouched.
    virtual bool BeginRecord(const FieldInfo& f) = 0;
    virtual void EndRecord() = 0;
    virtual bool BeginList(const FieldInfo& f, size_t& size) = 0;  // readers set size
    virtual void EndList() = 0;
    // Maps: readers fill `keys` with the document's keys; writers receive the current keys.
    virtual bool BeginMap(const FieldInfo& f, std::vector<std::string>& keys) = 0;
    virtual void EndMap() = 0;
    // Whether a field (or alias) is present; writers always answer true.
    virtual bool Has(const FieldInfo& f) const = 0;

    template <class T>
    void Field(std::string_view name, T& value, FieldInfo info = {}) {
        info.name = name;
        if (Wants(info)) Any(info, value);
    }

    // Visits one value under an already complete FieldInfo (list elements use an empty name).
    template <class T>
    void Any(const FieldInfo& f, T& value);
};

template <class T>
void FieldVisitor::Any(const FieldInfo& f, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Visit(f, value);
    } else if constexpr (std::is_enum_v<T>) {
        int64_t n = static_cast<int64_t>(value);
        Visit(f, n);
        if (IsReading()) value = static_cast<T>(n);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t n = static_cast<int64_t>(value);
        Visit(f, n);
        if (IsReading()) value = static_cast<T>(n);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = static_cast<double>(value);
        Visit(f, d);
        if (IsReading()) value = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                         std::is_same_v<T, Color>) {
        Visit(f, value);
    } else if constexpr (std::is_same_v<T, Quat>) {
        Visit(f, value);
    } else if constexpr (RefField<T>) {
        using Target = std::remove_cvref_t<decltype(*value.Get())>;
        VisitRef(f, RefSlotFor<Target>(value.RawId()));
    } else if constexpr (ResourceField<T>) {
        using Target = typename T::element_type;
        std::shared_ptr<Resource> r = value;
        VisitResource(f, {&r, Target::ResourceKind});
        if (IsReading()) value = std::dynamic_pointer_cast<Target>(r);
    } else if constexpr (ListField<T>) {
        size_t size = value.size();
        if (!BeginList(f, size)) return;
        if (IsReading()) value.resize(size);
        for (auto&& element : value) {  // auto&&: vector<bool> yields proxies
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = element;
                Any(FieldInfo{}, b);
                element = b;
            } else {
                Any(FieldInfo{}, element);
            }
        }
        EndList();
    } else if constexpr (OptionalField<T>) {
        if (!IsReading() && !value) return;  // an absent value is not written
        if (IsReading() && !Has(f)) return;
        if (!value) value.emplace();
        Any(f, *value);
    } else if constexpr (StringMapField<T>) {
        std::vector<std::string> keys;
        for (auto& [k, v] : value) keys.push_back(k);
        if (!BeginMap(f, keys)) return;
        for (auto& k : keys) Any(FieldInfo{k}, value[k]);
        EndMap();
    } else if constexpr (FieldRecord<T>) {
        if (!BeginRecord(f)) return;
        value.Fields(*this);
        EndRecord();
    } else {
        static_assert(FieldRecord<T>, "FieldVisitor: unsupported field type");
    }
}

inline void FieldVisitor::Visit(const FieldInfo& f, Quat& v) {
    Vec3 euler = v.EulerAngles();
    Visit(f, euler);
    if (IsReading()) v = Quat::Euler(euler);
}

}  // namespace engine

#include "engine/scene/RefSlot.h"
