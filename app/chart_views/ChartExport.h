#pragma once

#include "app/AppOptions.h"
#include "app/chart_print/ChartPrinter.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <vector>

class Flute;
class NamingConventionProperty;

// Printing an instrument's whole chart, from the chart view's button and from the command line.
namespace ChartExport {

// The footer of every printed chart: the app's name and version.
std::string Footer();

// Writes the chart of `flute` under `convention` (null: the data's note names) into `file`,
// drawn from the packaged assets in `assets`; the number of pages.
engine::Result<int> Write(const std::filesystem::path& assets, const Flute& flute,
                          const NamingConventionProperty* convention, const ChartPrinter::Options& options,
                          const std::filesystem::path& file);

// `sorvane --export-chart`: the instrument named on the command line, in the naming convention
// that the preferences hold (as the app would show it). Reads the chart documents from the
// current resource store. Prints what it wrote, or why it could not; the process's exit code.
int FromCommandLine(const AppOptions::ChartExport& request, int namingIndex);

}  // namespace ChartExport
