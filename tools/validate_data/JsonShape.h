#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace validate_data {

class Report;
struct Location;

enum class JsonKind { String, Array, Integer, IntegerArray };

struct KeySpec {
    std::string key;
    JsonKind kind;
};

// The keys of a record's document, as its writer writes them for an empty record: each text
// key a string, each list an array.
std::vector<KeySpec> KeysOf(const engine::Json& emptyRecord);

// Checks that `value` is an object that has exactly the given keys, each with a value of its
// kind. Reports every missing, mistyped and unknown key; returns whether every expected key
// is there with the right kind (so that the caller may read them).
bool CheckShape(const engine::Json& value, const std::vector<KeySpec>& keys, const Location& where, Report& report);

// How to name an array element in a report: the non-empty string under `key`, or else its
// position ("#3").
std::string LabelOf(const engine::Json& element, const char* key, size_t index);

}  // namespace validate_data
