#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/render_sounds/ClipRequest.h"

struct ClipCheck {
    std::string name;
    double expectedHz = 0.0;
    double measuredHz = 0.0;
    double errorCents = 0.0;
    double peakDbfs = 0.0;
    std::vector<std::string> faults;  // empty when the clip is as rendered clips must be
};

// Verifies a written note clip: format, length, peak level, the faded end, and that its
// fundamental is the note's pitch within MAX_ERROR_CENTS.
class ClipChecker {
public:
    static constexpr double MAX_ERROR_CENTS = 3.0;
    static constexpr double PEAK_TOLERANCE_DB = 0.2;

    static ClipCheck Check(const std::filesystem::path& file, const ClipRequest& request);
};
