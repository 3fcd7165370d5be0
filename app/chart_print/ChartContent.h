#pragma once

#include <string>
#include <vector>

class Flute;
class NamingConventionProperty;

// What a printed chart says, in the current language: the instrument, the naming convention,
// the legend and one cell per fingering, note by note with the standard fingering first.
struct ChartContent {
    struct Cell {
        std::string noteName;       // the data's name, e.g. "C5"
        std::string displayedName;  // under the convention
        std::string staffNoteName;  // the staff picture, e.g. "Staff_C4"
        std::string holesIndexes;   // the fingering string
        int variant = 0;            // 0 for the standard fingering
        int variantCount = 1;
        std::string variantLabel;  // "1 of 2" style; empty for a note with one fingering
    };

    std::string fluteName;  // the data's name, which chooses the picture
    std::string title;
    std::string convention;
    std::string legendClosed, legendHalf, legendOpen;
    std::string footer;     // the app's name and version
    std::string pageLabel;  // "Page {0} of {1}" style, in the language
    std::vector<Cell> cells;

    // The chart of `flute` under `convention` (null: the data's own note names).
    static ChartContent Of(const Flute& flute, const NamingConventionProperty* convention, const std::string& footer);
    // A phrase of the current language, or `english` when the language has none.
    static std::string Phrase(const char* phrase, const char* english);
    // "{0} of {1}" in the current language: a fingering's place among its note's fingerings.
    static std::string VariantPhrase();
    // `pageLabel` with the page number and the page count filled in.
    std::string PageText(int page, int pages) const;
};

// A phrase with "{0}", "{1}" filled in by `values`, in order.
std::string FillPhrase(std::string phrase, const std::vector<std::string>& values);
