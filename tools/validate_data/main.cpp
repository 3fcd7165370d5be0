// validate_data: checks the fingering chart, its sources and the naming documents under <assets-dir>/Json and,
// when folders are given, that every staff picture, sound and photo they name exists. Prints
// one line per violation and exits with 1 when there is any error (2 on a usage error).
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "tools/validate_data/HoleLayout.h"
#include "tools/validate_data/InstrumentChecker.h"
#include "tools/validate_data/NamingChecker.h"
#include "tools/validate_data/Report.h"
#include "tools/validate_data/SourceChecker.h"

namespace fs = std::filesystem;
using namespace validate_data;

namespace {

constexpr const char* kUsage =
    "usage: validate_data <assets-dir> [--sounds-dir DIR] [--photos-dir DIR] [--staff-dir DIR]\n";

struct Options {
    fs::path assets;
    std::optional<fs::path> sounds, photos, staff;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    bool haveAssets = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<fs::path>* folder = arg == "--sounds-dir"   ? &options.sounds
                                          : arg == "--photos-dir" ? &options.photos
                                          : arg == "--staff-dir"  ? &options.staff
                                                                  : nullptr;
        if (folder) {
            if (i + 1 >= argc) return std::nullopt;
            *folder = argv[++i];
        } else if (!arg.starts_with("--") && !haveAssets) {
            options.assets = arg;
            haveAssets = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveAssets) return std::nullopt;
    return options;
}

// Parses <assets>/Json/<name>.json; reports a missing or malformed document.
std::optional<engine::Json> LoadDocument(const fs::path& assets, const std::string& name, Report& report) {
    fs::path path = assets / "Json" / (name + ".json");
    auto text = engine::ReadWholeFile(path);
    if (!text) {
        report.Error(Location(name), "cannot read " + path.string());
        return std::nullopt;
    }
    try {
        return engine::Json::parse(*text);
    } catch (const engine::Json::parse_error& e) {
        report.Error(Location(name), "is not valid JSON (error at byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    }
}

std::optional<FileIndex> IndexFolder(const std::optional<fs::path>& folder, const char* option, Report& report) {
    if (!folder) return std::nullopt;
    FileIndex index(*folder);
    if (!index.Readable()) {
        report.Error(Location(option), "cannot read the folder " + folder->string());
        return std::nullopt;  // one error, not one per missing file
    }
    return index;
}

void WarnAboutUnusedLayouts(const std::map<std::string, HoleLayout>& layouts,
                            const std::vector<InstrumentNotes>& instruments, Report& report) {
    for (const auto& [name, layout] : layouts) {
        bool used = false;
        for (const InstrumentNotes& instrument : instruments) used = used || instrument.instrument == name;
        if (!used)
            report.Warning(Location("instrument_holes").Instrument(name), "describes no instrument of the chart");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    Report report(std::cout);
    MediaFolders media{IndexFolder(options->staff, "--staff-dir", report),
                       IndexFolder(options->sounds, "--sounds-dir", report),
                       IndexFolder(options->photos, "--photos-dir", report)};

    std::map<std::string, HoleLayout> layouts;
    if (auto holes = LoadDocument(options->assets, "instrument_holes", report)) {
        layouts = ReadHoleLayouts(*holes, report);
    }
    InstrumentChecker instruments(layouts, media, report);
    std::optional<engine::Json> flutes = LoadDocument(options->assets, "flutes_settings", report);
    if (flutes) instruments.Check(*flutes);
    if (auto naming = LoadDocument(options->assets, "naming_conventions", report)) {
        CheckNamingConventions(*naming, instruments.Instruments(), report);
    }
    if (auto sources = LoadDocument(options->assets, "fingering_sources", report)) {
        CheckFingeringSources(*sources, flutes ? &*flutes : nullptr, report);
    }
    WarnAboutUnusedLayouts(layouts, instruments.Instruments(), report);

    std::cout << "validate_data: " << instruments.Instruments().size() << " instruments, " << instruments.NoteCount()
              << " notes, " << instruments.VariantCount() << " fingerings; " << report.Errors() << " errors, "
              << report.Warnings() << " warnings\n";
    return report.Errors() > 0 ? 1 : 0;
}
