#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace validate_data {

class Report;
struct Location;

enum class JsonKind { String, Array, Integer, IntegerArray };

struct KeySpec {
    const char* key;
    JsonKind kind;
};

// Checks that `value` is an object that has exactly the given keys, each with a value of its
// kind. Reports every missing, mistyped and unknown key; returns whether every expected key
// is there with the right kind (so that the caller may read them).
bool CheckShape(const nlohmann::json& value, const std::vector<KeySpec>& keys, const Location& where, Report& report);

// How to name an array element in a report: the non-empty string under `key`, or else its
// position ("#3").
std::string LabelOf(const nlohmann::json& element, const char* key, size_t index);

}  // namespace validate_data
