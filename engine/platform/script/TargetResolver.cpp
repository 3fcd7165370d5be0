#include "engine/platform/script/TargetResolver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Every component of a type name, active ones first, in hierarchy order.
std::vector<Component*> ComponentsOfType(const World& world, const std::string& type) {
    std::vector<Component*> active, inactive;
    world.ForEachObject([&](GameObject& o) {
        for (auto& c : o.Components())
            if (c->TypeName() == type) (o.ActiveInHierarchy() ? active : inactive).push_back(c.get());
    });
    active.insert(active.end(), inactive.begin(), inactive.end());
    return active;
}

Json FieldsOf(Component& c) {
    WriteContext ctx;
    ctx.includeRuntime = true;
    ctx.resourceNames = true;
    return SceneDocument::WriteComponentFields(c, ctx);
}

std::string AsText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The length of the identifier ([A-Za-z_][A-Za-z0-9_]*) at the start of text; 0 when there is none.
size_t IdentifierLength(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) || !IsWordCharacter(text[0])) return 0;
    size_t n = 1;
    while (n < text.size() && IsWordCharacter(text[n])) ++n;
    return n;
}

// "Type.field" or "Type.field[i]"; index is -1 without an item and none when the item number
// does not fit an int.
struct FieldTarget {
    std::string type, field;
    std::optional<int> index;

    static std::optional<FieldTarget> Parse(std::string_view text) {
        size_t typeLength = IdentifierLength(text);
        if (typeLength == 0 || typeLength >= text.size() || text[typeLength] != '.') return std::nullopt;
        std::string_view rest = text.substr(typeLength + 1);
        size_t fieldLength = IdentifierLength(rest);
        if (fieldLength == 0) return std::nullopt;
        FieldTarget out{std::string(text.substr(0, typeLength)), std::string(rest.substr(0, fieldLength)), -1};
        std::string_view item = rest.substr(fieldLength);
        if (item.empty()) return out;
        if (item.size() < 3 || item.front() != '[' || item.back() != ']') return std::nullopt;
        std::string_view digits = item.substr(1, item.size() - 2);
        if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        int index = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        out.index = error == std::errc() ? std::optional<int>(index) : std::nullopt;
        return out;
    }
};

// "Type[field=value]": the value is everything between the first '=' and the closing ']',
// on one line.
struct ValueTarget {
    std::string type, field, value;

    static std::optional<ValueTarget> Parse(std::string_view text) {
        size_t typeLength = IdentifierLength(text);
        if (typeLength == 0 || text.size() < typeLength + 4 || text[typeLength] != '[' || text.back() != ']')
            return std::nullopt;
        std::string_view inside = text.substr(typeLength + 1, text.size() - typeLength - 2);
        size_t fieldLength = IdentifierLength(inside);
        if (fieldLength == 0 || fieldLength >= inside.size() || inside[fieldLength] != '=') return std::nullopt;
        std::string_view value = inside.substr(fieldLength + 1);
        if (value.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
        return ValueTarget{std::string(text.substr(0, typeLength)), std::string(inside.substr(0, fieldLength)),
                           std::string(value)};
    }
};

}  // namespace

Result<GameObject*> TargetResolver::Resolve(const Json& target) const {
    if (!target.is_string()) return Failure{"a target must be a string"};
    const std::string& text = target.get_ref<const std::string&>();
    if (text.size() > MAX_TARGET_LENGTH)
        return Failure{"a target is at most " + std::to_string(MAX_TARGET_LENGTH) + " characters long, this one has " +
                       std::to_string(text.size())};
    if (auto field = FieldTarget::Parse(text)) {
        if (!field->index) return Failure{"the item number in '" + text + "' is too large"};
        return ByField(field->type, field->field, *field->index);
    }
    if (auto value = ValueTarget::Parse(text)) return ByValue(value->type, value->field, value->value);
    if (GameObject* o = ByPath(text)) return o;
    return Failure{"no object at '" + text + "'"};
}

GameObject* TargetResolver::ByPath(const std::string& path) const {
    for (Scene* s : world.LoadedScenes())
        if (GameObject* o = s->FindByPath(path)) return o;
    return nullptr;
}

Result<GameObject*> TargetResolver::ByField(const std::string& type, const std::string& field, int index) const {
    auto components = ComponentsOfType(world, type);
    if (components.empty()) return Failure{"no component " + type};
    Json fields = FieldsOf(*components.front());
    auto it = fields.find(field);
    if (it == fields.end()) return Failure{type + " has no field " + field};
    const Json* ref = &*it;
    if (index >= 0) {
        if (!ref->is_array() || size_t(index) >= ref->size())
            return Failure{type + "." + field + " has no item " + std::to_string(index)};
        ref = &(*ref)[size_t(index)];
    }
    if (!ref->is_string()) return Failure{type + "." + field + " does not name an object"};
    GameObject* o = ByPath(ref->get<std::string>());
    if (!o) return Failure{type + "." + field + " points at '" + ref->get<std::string>() + "', which does not exist"};
    return o;
}

Result<GameObject*> TargetResolver::ByValue(const std::string& type, const std::string& field,
                                            const std::string& value) const {
    for (Component* c : ComponentsOfType(world, type)) {
        if (!c->GetGameObject()->ActiveInHierarchy()) continue;
        Json fields = FieldsOf(*c);
        auto it = fields.find(field);
        if (it != fields.end() && AsText(*it) == value) return c->GetGameObject();
    }
    return Failure{"no active " + type + " with " + field + " = " + value};
}

}  // namespace engine
