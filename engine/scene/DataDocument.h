#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"

namespace engine {

// Data documents: JSON that maps onto plain records (a record, or a list of records) through
// the records' field declarations, under their document keys (FieldInfo::key).

// A data document read into a fresh value, and a line for each value of the wrong JSON type
// ("Json/flutes_settings: [0].notesList[2].midiNumber: expected a string"); such a value
// leaves its field empty.
template <class T>
struct DataReading {
    T value{};
    std::vector<std::string> problems;
};

// Absent and null keys leave their field empty; unknown keys are ignored.
template <class T>
DataReading<T> ReadDataDocument(Json document, const std::string& documentName) {
    DataReading<T> reading;
    ReadContext context;
    context.document = documentName;
    context.dataDocument = true;
    context.problems = &reading.problems;
    // The reader walks the fields of an object: the document is the value of the field "".
    Json holder = Json::object();
    holder[""] = std::move(document);
    JsonFieldReader reader(holder, context);
    reader.Any(FieldInfo{}, reading.value);
    return reading;
}

// The same, failing when the document has any problem; the failure holds every problem line,
// one a line.
template <class T>
Result<T> ReadData(Json document, const std::string& documentName) {
    DataReading<T> reading = ReadDataDocument<T>(std::move(document), documentName);
    if (reading.problems.empty()) return std::move(reading.value);
    std::string lines;
    for (const std::string& problem : reading.problems) lines += (lines.empty() ? "" : "\n") + problem;
    return Failure{std::move(lines)};
}

// The document of a value: every declared key, in field order.
template <class T>
Json WriteData(T value) {
    WriteContext context;
    context.dataDocument = true;
    Json holder = Json::object();
    JsonFieldWriter writer(holder, context);
    writer.Any(FieldInfo{}, value);
    return std::move(holder[""]);
}

}  // namespace engine
