#include "tools/validate_data/JsonShape.h"

#include <algorithm>
#include <string>

#include "engine/core/Json.h"

#include "tools/validate_data/Report.h"

namespace validate_data {

namespace {

bool HasKind(const engine::Json& value, JsonKind kind) {
    switch (kind) {
        case JsonKind::String: return value.is_string();
        case JsonKind::Array: return value.is_array();
        case JsonKind::Integer: return value.is_number_integer();
        case JsonKind::IntegerArray:
            return value.is_array() &&
                   std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number_integer(); });
    }
    return false;
}

const char* KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::String: return "a string";
        case JsonKind::Array: return "an array";
        case JsonKind::Integer: return "an integer";
        case JsonKind::IntegerArray: return "an array of integers";
    }
    return "";
}

}  // namespace

std::vector<KeySpec> KeysOf(const engine::Json& emptyRecord) {
    std::vector<KeySpec> keys;
    for (const auto& [key, value] : emptyRecord.items())
        keys.push_back({key, value.is_array() ? JsonKind::Array : JsonKind::String});
    return keys;
}

bool CheckShape(const engine::Json& value, const std::vector<KeySpec>& keys, const Location& where, Report& report) {
    if (!value.is_object()) {
        report.Error(where, std::string("must be an object, but is ") + value.type_name());
        return false;
    }
    bool ok = true;
    for (const KeySpec& wanted : keys) {
        auto it = value.find(wanted.key);
        if (it == value.end()) {
            report.Error(where, "key \"" + wanted.key + "\" is missing");
            ok = false;
        } else if (!HasKind(*it, wanted.kind)) {
            report.Error(where,
                         "key \"" + wanted.key + "\" must be " + KindName(wanted.kind) + ", but is " + it->type_name());
            ok = false;
        }
    }
    for (const auto& [key, ignored] : value.items()) {
        bool known = std::any_of(keys.begin(), keys.end(), [&](const KeySpec& s) { return key == s.key; });
        if (!known) {
            report.Error(where, "unknown key \"" + key + "\" (the app ignores it)");
        }
    }
    return ok;
}

std::string LabelOf(const engine::Json& element, const char* key, size_t index) {
    if (element.is_object()) {
        auto it = element.find(key);
        if (it != element.end() && it->is_string() && !it->template get_ref<const std::string&>().empty()) {
            return it->template get<std::string>();
        }
    }
    return "#" + std::to_string(index);
}

}  // namespace validate_data
