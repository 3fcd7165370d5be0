#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileText.h"
#include "engine/core/Result.h"
#include "engine/scene/DataDocument.h"
#include "engine/scene/JsonText.h"

// The chart documents (a JSON array of Flute, or of NamingConventionProperty) read into
// records. A failure says what is wrong and where, one line each, every line starting with
// the document's name: "Json/flutes_settings: [0].notesList[3].midiNumber: expected a string".
template <class Record>
engine::Result<std::vector<Record>> ReadRecordList(std::string_view text, const std::string& documentName) {
    auto json = engine::ParseJsonText(text, documentName);
    if (!json) return engine::Failure{json.Error()};
    if (!json->is_array()) return engine::Failure{documentName + ": the document must be a JSON array"};
    return engine::ReadData<std::vector<Record>>(std::move(*json), documentName);
}

// The same from a file, named by its path.
template <class Record>
engine::Result<std::vector<Record>> ReadRecordFile(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) return engine::Failure{text.Error()};
    return ReadRecordList<Record>(*text, file.string());
}
