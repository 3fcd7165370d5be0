#pragma once
#include <ostream>
#include <string>
#include <utility>

namespace validate_data {

// Where a violation was found; empty parts are left out of the printed line.
struct Location {
    explicit Location(std::string document) : document(std::move(document)) {}

    std::string document;    // "flutes_settings", "naming_conventions", "instrument_holes"
    std::string instrument;  // fluteName or convention name
    std::string note;        // noteName or naming entry
    int variant = -1;        // index in noteVariants, -1 for none

    Location Instrument(std::string name) const;
    Location Note(std::string name) const;
    Location Variant(int index) const;
};

// Prints each violation as one line ("error: flutes_settings SopranoBaroque C#5 variant 1:
// ...") the moment it is found and counts them.
class Report {
public:
    explicit Report(std::ostream& out) : out(out) {}

    void Error(const Location& where, const std::string& message);
    void Warning(const Location& where, const std::string& message);

    int Errors() const { return errors; }
    int Warnings() const { return warnings; }

private:
    void Print(const char* level, const Location& where, const std::string& message);

    std::ostream& out;
    int errors = 0;
    int warnings = 0;
};

}  // namespace validate_data
