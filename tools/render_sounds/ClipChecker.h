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
    double loopMatch = 0.0;           // how well the tone before the loop's start matches that before its end
    std::vector<std::string> faults;  // empty when the clip is as rendered clips must be
};

// Verifies a written note clip: format, length, peak level, the faded end, that its
// fundamental is the note's pitch within MAX_ERROR_CENTS, and its sustain loop: ending where
// the key is let go, joined seamlessly (the frames before its end match those before its start
// within MAX_LOOP_STEP), and over a stretch of tone that the tone before its start matches
// (a match of at least MIN_LOOP_MATCH between the frames before its end and before its start).
class ClipChecker {
public:
    static constexpr double MAX_ERROR_CENTS = 3.0;
    static constexpr double PEAK_TOLERANCE_DB = 0.2;
    static constexpr double MIN_LOOP_MATCH = 0.95;
    static constexpr float MAX_LOOP_STEP = 0.01f;

    static ClipCheck Check(const std::filesystem::path& file, const ClipRequest& request);
};
