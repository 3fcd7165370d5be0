/*
 * Turns a note request into a finished clip. The note is rendered and measured repeatedly, each
 * pass feeding its pitch error back as a correction, until it is in tune. Then the best loop is
 * found in the raw tone, its end is blended, the tail is faded and the peak is set, in that order.
 * The functions of ClipFormat hold the measuring rules, which the clip checker uses as well, so
 * rendering and checking judge a clip alike.
 */
#include "tools/render_sounds/ClipRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/render_sounds/PitchAnalysis.h"

namespace {

constexpr int MAX_TUNING_PASSES = 4;
constexpr double GOOD_ENOUGH_CENTS = 0.2;
// A sample further off than this is not a tuning slip but a wrong sample or a wrong estimate.
constexpr double MAX_CORRECTION_CENTS = 50.0;

// Half a cosine from nearly 1 down to 0: t reaches 1 on the last frame, which becomes silent. The
// clip must hold at least `frames` samples.
void FadeOut(std::vector<float>& samples, int frames) {
    const size_t start = samples.size() - static_cast<size_t>(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i + 1) / frames;
        samples[start + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    }
}

// For -3 dB the target is about 0.708, so a peak of 0.5 gets a gain of about 1.42. Silence throws,
// since no gain could raise it.
void NormalisePeak(std::vector<float>& samples, double peakDbfs, const std::string& name) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak == 0.0f) throw std::runtime_error("clip \"" + name + "\" rendered as silence");
    const float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0)) / peak;
    for (float& s : samples) s *= gain;
}

// Blends the loop's last frames into the frames before its start, so that playback that jumps
// from the loop's end back to its start finds there what it would have heard next.
void BlendLoopEnd(std::vector<float>& samples, engine::SustainLoop loop) {
    const int fade = ClipFormat::LOOP_CROSSFADE_FRAMES;
    // The weight rises from 1/882 to 1, so the loop's last frame becomes exactly the frame before
    // its start. The shortest loop, 8268 frames, is longer than the fade, so the frames read are
    // never ones already overwritten.
    for (int i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i + 1) / fade;
        float& end = samples[static_cast<size_t>(loop.end - fade + i)];
        end = (1.0f - w) * end + w * samples[static_cast<size_t>(loop.start - fade + i)];
    }
}

double MeasureError(const std::vector<float>& samples, int midiNumber) {
    const double hz = FundamentalHz(ClipFormat::SteadyPart(samples), ClipFormat::SAMPLE_RATE);
    // An octave stands for "no pitch found". It is far above the correction limit, so Render
    // throws.
    return hz > 0.0 ? CentsBetween(hz, MidiHz(midiNumber)) : 1200.0;
}

}  // namespace

// Frames 13230 to 41895 of a full clip. The loop's blended frames begin at 43218, so blending does
// not affect a later pitch measurement. A clip too short to reach past the attack gives an empty
// span.
std::span<const float> ClipFormat::SteadyPart(std::span<const float> clip) {
    const size_t begin = SAMPLE_RATE * 3 / 10;  // 0.3 s: past the attack
    const size_t end = std::min(clip.size(), static_cast<size_t>(HOLD_FRAMES - SAMPLE_RATE / 20));
    return end > begin ? clip.subspan(begin, end - begin) : std::span<const float>{};
}

double ClipFormat::Match(std::span<const float> a, std::span<const float> b) {
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    // Dividing by both energies makes the result independent of loudness, so setting the peak
    // later does not change it. A silent stretch gives 0 instead of dividing by zero.
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// Tries each length from 8268 to 17640 frames, comparing the 4096 frames before the fixed end with
// those before each possible start. The clip must reach at least HOLD_FRAMES.
engine::SustainLoop ClipFormat::LoopIn(std::span<const float> clip) {
    const auto beforeEnd = clip.subspan(HOLD_FRAMES - LOOP_MATCH_FRAMES, LOOP_MATCH_FRAMES);
    int bestFrames = LOOP_MIN_FRAMES;
    // Below the lowest possible correlation, -1, so the first length is taken. On a tie the
    // shorter loop stays.
    double best = -2.0;
    for (int frames = LOOP_MIN_FRAMES; frames <= LOOP_MAX_FRAMES; ++frames) {
        const double match =
            Match(beforeEnd, clip.subspan(HOLD_FRAMES - frames - LOOP_MATCH_FRAMES, LOOP_MATCH_FRAMES));
        if (match > best) {
            best = match;
            bestFrames = frames;
        }
    }
    return {HOLD_FRAMES - bestFrames, HOLD_FRAMES};
}

std::string ClipRenderer::PresetName(int program) const {
    return NoteSynth(soundFont, ClipFormat::SAMPLE_RATE).PresetName(program);
}

RenderedClip ClipRenderer::Render(const ClipRequest& request) const {
    NoteSynth synth(soundFont, ClipFormat::SAMPLE_RATE);
    const NoteShape shape{ClipFormat::HOLD_FRAMES, ClipFormat::TOTAL_FRAMES};
    RenderedClip clip;
    // Errors add up, because each is measured with the current correction applied: +6 cents gives
    // -6, and a further +0.5 gives -6.5. After the last pass the clip is kept even if it is still
    // beyond the goal, and errorCents tells by how much.
    for (int pass = 0; pass < MAX_TUNING_PASSES; ++pass) {
        clip.samples = synth.Render(request.program, request.midiNumber, clip.correctionCents, shape);
        clip.errorCents = MeasureError(clip.samples, request.midiNumber);
        if (std::abs(clip.errorCents) <= GOOD_ENOUGH_CENTS) break;
        clip.correctionCents -= clip.errorCents;
        // The limit is on the summed correction, so many small steps in one direction are caught
        // as well.
        if (std::abs(clip.correctionCents) > MAX_CORRECTION_CENTS) {
            throw std::runtime_error("clip \"" + request.name + "\" sounds " + std::to_string(clip.errorCents) +
                                     " cents away from MIDI note " + std::to_string(request.midiNumber));
        }
    }
    // The loop is sought before blending, which would alter the tone being compared. The peak
    // comes last, so that it is measured on the samples as they will be kept.
    clip.loop = ClipFormat::LoopIn(clip.samples);
    BlendLoopEnd(clip.samples, clip.loop);
    FadeOut(clip.samples, ClipFormat::FADE_FRAMES);
    NormalisePeak(clip.samples, ClipFormat::PEAK_DBFS, request.name);
    return clip;
}
