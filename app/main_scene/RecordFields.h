#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Field access shared by the document records' JSON mapping: a field is read from its exact
// key; an absent or null key leaves the field empty.
namespace RecordFields {

template <class Json>
void RequireObject(const Json& j, std::string_view record) {
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string(record) + " must be an object, but is " + j.type_name(), &j);
    }
}

template <class Json, class Field>
void Read(const Json& j, const char* key, Field& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        field = Field{};
        return;
    }
    it->get_to(field);
}

}  // namespace RecordFields
