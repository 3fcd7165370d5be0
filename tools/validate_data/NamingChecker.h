#pragma once
#include <vector>

#include "engine/core/Json.h"

#include "tools/validate_data/InstrumentChecker.h"
#include "tools/validate_data/Report.h"

namespace validate_data {

// Checks the naming document: its shape, at least one convention, unique convention names,
// non-empty names, no note named twice in a convention, and an entry in every convention for
// every note of every instrument. Entries for notes that no instrument has are warnings.
void CheckNamingConventions(const engine::Json& document, const std::vector<InstrumentNotes>& instruments,
                            Report& report);

}  // namespace validate_data
