#include "tools/validate_data/Report.h"

namespace validate_data {

Location Location::Instrument(std::string name) const {
    Location l = *this;
    l.instrument = std::move(name);
    return l;
}

Location Location::Note(std::string name) const {
    Location l = *this;
    l.note = std::move(name);
    return l;
}

Location Location::Variant(int index) const {
    Location l = *this;
    l.variant = index;
    return l;
}

void Report::Error(const Location& where, const std::string& message) {
    ++errors;
    Print("error", where, message);
}

void Report::Warning(const Location& where, const std::string& message) {
    ++warnings;
    Print("warning", where, message);
}

void Report::Print(const char* level, const Location& where, const std::string& message) {
    out << level << ": " << where.document;
    if (!where.instrument.empty()) out << ' ' << where.instrument;
    if (!where.note.empty()) out << ' ' << where.note;
    if (where.variant >= 0) out << " variant " << where.variant;
    out << ": " << message << '\n';
}

}  // namespace validate_data
