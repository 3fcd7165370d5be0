#pragma once
#include "engine/core/Json.h"

namespace validate_data {

class Report;

// Checks Json/fingering_sources.json, the evidence behind the fingering chart, and holds the
// chart to it:
// - the document: a list of sources (unique id, title, web address) and, for each instrument
//   and note, the fingerings with the ids of the sources that give them; fingerings kept without
//   a source are listed apart, each with the reason;
// - every fingering of the chart (`flutes`, the instrument document, when it could be read) is
//   one of its note's documented fingerings: an error when it has no recorded source, a warning
//   when it is listed as kept without one;
// - documented instruments, notes and fingerings that the chart does not have are warnings.
// Fingerings are compared as hole sets, so token order does not matter; a chart fingering that
// is not well formed is left to the instrument check.
void CheckFingeringSources(const engine::Json& document, const engine::Json* flutes, Report& report);

}  // namespace validate_data
