/*
 * Loads a written clip back from disk and measures it against the constants the renderer works to.
 * Findings are gathered as fault texts, so one pass can report several. Only a clip that cannot be
 * loaded, or one with the wrong rate or channel count, ends the check early. Level, fade and pitch
 * are measured on the samples first, then the sustain loop is checked for its place, its join and
 * its likeness to the tone before it.
 */
#include "tools/render_sounds/ClipChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "tools/render_sounds/ClipRenderer.h"
#include "tools/render_sounds/PitchAnalysis.h"
#include "tools/render_sounds/WavFile.h"

namespace {

constexpr int END_FRAMES = 8;
// The renderer's cosine fade has fallen to about 0.00016 of full level eight frames from the end,
// so a properly faded clip stays well below this limit.
constexpr float END_LIMIT = 1e-3f;

// A peak of 0.708 gives about -3 dB. Silence gives minus infinity, which then fails the peak
// tolerance.
double PeakDbfs(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak > 0.0f ? 20.0 * std::log10(peak) : -INFINITY;
}

bool EndsFaded(const std::vector<float>& samples) {
    const size_t start = samples.size() - std::min(samples.size(), static_cast<size_t>(END_FRAMES));
    return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(start), samples.end(),
                       [](float s) { return std::abs(s) <= END_LIMIT; });
}

void CheckLoop(const engine::AudioClip& clip, ClipCheck& check) {
    const std::optional<engine::SustainLoop>& loop = clip.Sustain();
    if (!loop) {
        check.faults.push_back("no sustain loop");
        return;
    }
    // Past this check the loop starts no earlier than frame 44100 - 17640 = 26460, so looking 4096
    // frames back from it stays above zero.
    if (loop->end != ClipFormat::HOLD_FRAMES || loop->Frames() < ClipFormat::LOOP_MIN_FRAMES ||
        loop->Frames() > ClipFormat::LOOP_MAX_FRAMES) {
        check.faults.push_back("sustain loop not where the key is held");
        return;
    }
    const std::vector<float> samples = clip.FloatSamples();
    const std::span<const float> s(samples);
    // Playback jumps from the loop's end to its start, so the frames just before each must agree.
    // The renderer's blend makes the last pair equal and leaves the fourth with under 1% of its
    // original difference.
    for (int k = 1; k <= 4; ++k) {
        if (std::abs(s[static_cast<size_t>(loop->end - k)] - s[static_cast<size_t>(loop->start - k)]) >
            ClipChecker::MAX_LOOP_STEP) {
            check.faults.push_back("sustain loop joins with a step");
            break;
        }
    }
    // The tone before the loop's end, short of the blended frames, against the tone before its start.
    const size_t back = ClipFormat::LOOP_MATCH_FRAMES;
    // 4096 - 882 = 3214 frames. The blended ones are copies of the tone before the start and would
    // flatter the match.
    const size_t n = back - ClipFormat::LOOP_CROSSFADE_FRAMES;
    check.loopMatch = ClipFormat::Match(s.subspan(static_cast<size_t>(loop->start) - back, n),
                                        s.subspan(static_cast<size_t>(loop->end) - back, n));
    // Negated so that a NaN is a fault too, as in the tuning check below.
    if (!(check.loopMatch >= ClipChecker::MIN_LOOP_MATCH)) check.faults.push_back("sustain loop does not match");
}

}  // namespace

ClipCheck ClipChecker::Check(const std::filesystem::path& file, const ClipRequest& request) {
    ClipCheck check;
    check.name = request.name;
    check.expectedHz = MidiHz(request.midiNumber);
    auto clip = engine::AudioClip::Load(file);
    if (clip == nullptr) {
        check.faults.push_back("missing or undecodable");
        return check;
    }
    if (!IsPcm16Wav(file)) check.faults.push_back("not a 16-bit PCM WAV");
    if (clip->SampleRate() != ClipFormat::SAMPLE_RATE || clip->Channels() != 1) {
        check.faults.push_back("not 44100 Hz mono");
        // The frame constants used from here on mean the right times only at this rate and with
        // one channel.
        return check;
    }
    if (clip->FrameCount() != ClipFormat::TOTAL_FRAMES) check.faults.push_back("wrong length");
    const std::vector<float> samples = clip->FloatSamples();
    check.peakDbfs = PeakDbfs(samples);
    if (std::abs(check.peakDbfs - ClipFormat::PEAK_DBFS) > PEAK_TOLERANCE_DB) check.faults.push_back("peak level");
    if (!EndsFaded(samples)) check.faults.push_back("end not faded out");
    check.measuredHz = FundamentalHz(ClipFormat::SteadyPart(samples), clip->SampleRate());
    // No measurable pitch becomes an infinite error and is reported as out of tune.
    check.errorCents = check.measuredHz > 0.0 ? CentsBetween(check.measuredHz, check.expectedHz) : INFINITY;
    if (!(std::abs(check.errorCents) <= MAX_ERROR_CENTS)) check.faults.push_back("out of tune");
    CheckLoop(*clip, check);
    return check;
}
