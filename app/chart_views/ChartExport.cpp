/*
 * Prints one instrument's chart to a file and reports the outcome. Write needs the shared print
 * libraries before it builds the art and the printer, and returns the page count or a failure.
 * FromCommandLine picks the flute and the naming convention from the loaded documents, calls
 * Write, and turns its result into console text and an exit code: 0 when written, 1 when writing
 * failed, 2 when there is nothing to print from.
 */
#include "app/chart_views/ChartExport.h"

#include "app/AppIdentity.h"
#include "app/chart_print/ChartContent.h"
#include "app/common/ResourcesLoader.h"
#include "app/fingering_art/InstrumentArt.h"
#include "engine/assets/ResourceStore.h"

#include <iostream>

namespace ChartExport {

std::string Footer() { return SORVANE_IDENTITY.name + " " + SORVANE_VERSION; }

engine::Result<int> Write(const std::filesystem::path& assets, const Flute& flute,
                          const NamingConventionProperty* convention, const ChartPrinter::Options& options,
                          const std::filesystem::path& file) {
    const engine::Result<PrintLibrary>& cairo = PrintLibrary::Shared();
    if (!cairo) return engine::Failure{cairo.Error()};
    // Exceptions from loading the art or from printing become a Failure here, so callers have a
    // single kind of error to handle.
    try {
        InstrumentArt art(assets);
        ChartPrinter printer(*cairo, art, assets);
        return printer.Print(ChartContent::Of(flute, convention, Footer()), options, file);
    } catch (const std::exception& e) {
        return engine::Failure{e.what()};
    }
}

int FromCommandLine(const AppOptions::ChartExport& request, int namingIndex) {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    std::vector<Flute> flutes = ResourcesLoader::LoadFlutes();
    std::vector<NamingConventionProperty> namings = ResourcesLoader::LoadNamingConventions();
    // Points into flutes, which must therefore stay unchanged until Write has returned.
    const Flute* flute = nullptr;
    for (const Flute& f : flutes)
        if (f.name == request.instrument) flute = &f;
    if (!store || !flute) {
        std::cerr << "sorvane: no instrument named '" << request.instrument << "'; the chart has:";
        for (const Flute& f : flutes) std::cerr << " " << f.name;
        std::cerr << "\n";
        return 2;
    }
    // An index outside the list, such as -1, or 3 with three conventions, gives null, and the
    // chart then uses the data's own note names.
    const NamingConventionProperty* convention = namingIndex >= 0 && namingIndex < static_cast<int>(namings.size())
                                                     ? &namings[static_cast<size_t>(namingIndex)]
                                                     : nullptr;
    ChartPrinter::Options options;
    // The format and paper in the request must be names that ChartPrinter knows, since both
    // lookups are dereferenced directly.
    options.format = *ChartPrinter::FormatNamed(request.format);
    options.paper = *ChartPrinter::PaperNamed(request.paper);
    engine::Result<int> pages = Write(store->Root(), *flute, convention, options, request.out);
    if (!pages) {
        std::cerr << "sorvane: the chart could not be written to " << request.out << ": " << pages.Error() << "\n";
        return 1;
    }
    std::cout << "sorvane: wrote " << request.out << " (" << *pages << (*pages == 1 ? " page" : " pages") << ")\n";
    return 0;
}

}  // namespace ChartExport
