#include "app/chart_print/ChartContent.h"

#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "sdk/localization/Localization.h"

std::string FillPhrase(std::string phrase, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (size_t at = phrase.find(key); at != std::string::npos; at = phrase.find(key, at + values[i].size()))
            phrase.replace(at, key.size(), values[i]);
    }
    return phrase;
}

ChartContent ChartContent::Of(const Flute& flute, const NamingConventionProperty* convention,
                              const std::string& footer) {
    ChartContent chart;
    chart.fluteName = flute.name;
    std::string title = Localization::Get(flute.fullName);
    chart.title = title.empty() ? flute.name : title;
    if (convention) {
        std::string name = Localization::Get(convention->name);
        chart.convention =
            FillPhrase(Phrase("ChartNaming", "Note names: {0}"), {name.empty() ? convention->name : name});
    }
    chart.legendClosed = Phrase("LegendClosed", "closed");
    chart.legendHalf = Phrase("LegendHalf", "half closed");
    chart.legendOpen = Phrase("LegendOpen", "open");
    chart.footer = footer;
    chart.pageLabel = Phrase("ChartPage", "Page {0} of {1}");
    const std::string variantOf = VariantPhrase();
    for (const Note& note : flute.notes) {
        const int count = static_cast<int>(note.noteVariants.size());
        std::string displayed = convention ? convention->GetNoteName(note.name) : note.name;
        for (int v = 0; v < count; ++v) {
            Cell cell{note.name, displayed, note.staffNoteName, note.noteVariants[v].holesIndexes, v, count, ""};
            if (count > 1) cell.variantLabel = FillPhrase(variantOf, {std::to_string(v + 1), std::to_string(count)});
            chart.cells.push_back(std::move(cell));
        }
    }
    return chart;
}

std::string ChartContent::Phrase(const char* phrase, const char* english) {
    std::string text = Localization::Get(phrase);
    return text.empty() ? english : text;
}

std::string ChartContent::VariantPhrase() { return Phrase("ChartVariantOf", "{0} of {1}"); }

std::string ChartContent::PageText(int page, int pages) const {
    return FillPhrase(pageLabel, {std::to_string(page), std::to_string(pages)});
}
