// Any text read as the two chart documents and every fingering in them: reading never
// crashes, a document that reads without problems is written back and read again to the same
// records, and the fingering grammar's holes and problems agree with its tokens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/records/Fingering.h"
#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "app/records/RecordDocuments.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckFingering(std::string_view text) {
    Fingering fingering = ParseFingering(text);
    size_t named = 0;
    std::string joined;
    for (const FingeringToken& token : fingering.tokens) {
        if (&token != &fingering.tokens.front()) joined += ' ';
        joined += token.text;
        Require(token.number == token.text || (token.halfClosed && token.text == std::string(token.number) + "h"));
        if (token.hole) ++named;
        Require(!token.hole || fingering.StateOf(*token.hole) != Fingering::State::Open);
    }
    Require(fingering.Closed().size() + fingering.HalfClosed().size() == named);
    Require(joined == text);
}

template <class Record>
void RoundTrip(std::string_view text) {
    auto records = ReadRecordList<Record>(text, "fuzz");
    if (!records) return;
    auto again = engine::ReadData<std::vector<Record>>(engine::WriteData(*records), "again");
    Require(again.Ok());
    Require(engine::WriteData(*again) == engine::WriteData(*records));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckFingering(text);
    RoundTrip<NamingConventionProperty>(text);
    auto flutes = ReadRecordList<Flute>(text, "fuzz");
    if (!flutes) return 0;
    RoundTrip<Flute>(text);
    for (const Flute& flute : *flutes)
        for (const Note& note : flute.notes)
            for (const NoteVariants& variant : note.noteVariants) CheckFingering(variant.holesIndexes);
    return 0;
}
