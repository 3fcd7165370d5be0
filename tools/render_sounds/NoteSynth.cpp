#include "tools/render_sounds/NoteSynth.h"

#include <fluidsynth.h>

#include <array>
#include <stdexcept>

namespace {

constexpr int CHANNEL = 0;
constexpr int VELOCITY = 100;
// Tuning slot used for the per-note correction (a tuning bank/program, not an instrument).
constexpr int TUNING_BANK = 0;
constexpr int TUNING_PROGRAM = 0;
// FluidSynth renders in blocks of 64 frames and takes events at block starts: every render
// spans whole blocks, so each note starts on a block boundary whatever was rendered before.
constexpr int BLOCK_FRAMES = 64;
constexpr int SETTLE_BLOCKS = 16;

}  // namespace

void NoteSynth::SettingsDeleter::operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
void NoteSynth::SynthDeleter::operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }

NoteSynth::NoteSynth(const std::filesystem::path& soundFont, int sampleRate) : settings(new_fluid_settings()) {
    if (settings == nullptr) throw std::runtime_error("FluidSynth settings could not be made");
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    synth.reset(new_fluid_synth(settings.get()));
    if (synth == nullptr) throw std::runtime_error("FluidSynth could not be started");
    soundFontId = fluid_synth_sfload(synth.get(), soundFont.string().c_str(), 0);
    if (soundFontId == FLUID_FAILED) throw std::runtime_error("cannot load sound font " + soundFont.string());
}

std::string NoteSynth::PresetName(int program) const {
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth.get(), soundFontId);
    fluid_preset_t* preset = font != nullptr ? fluid_sfont_get_preset(font, 0, program) : nullptr;
    if (preset == nullptr)
        throw std::runtime_error("the sound font has no preset for program " + std::to_string(program));
    return fluid_preset_get_name(preset);
}

std::vector<float> NoteSynth::Render(int program, int key, double correctionCents, NoteShape shape) {
    Settle();
    if (fluid_synth_program_select(synth.get(), CHANNEL, soundFontId, 0, program) != FLUID_OK) {
        throw std::runtime_error("cannot select program " + std::to_string(program));
    }
    Retune(key, correctionCents);
    const int blocks = (shape.totalFrames + BLOCK_FRAMES - 1) / BLOCK_FRAMES;
    std::vector<float> mono(static_cast<size_t>(blocks * BLOCK_FRAMES));
    fluid_synth_noteon(synth.get(), CHANNEL, key, VELOCITY);
    RenderInto(mono, 0, shape.holdFrames);
    fluid_synth_noteoff(synth.get(), CHANNEL, key);
    RenderInto(mono, shape.holdFrames, static_cast<int>(mono.size()));
    mono.resize(static_cast<size_t>(shape.totalFrames));
    return mono;
}

// Silences whatever an earlier note left behind, so that every note starts from the same state.
void NoteSynth::Settle() {
    fluid_synth_system_reset(synth.get());
    std::vector<float> discard(BLOCK_FRAMES);
    for (int blocks = 0; blocks < SETTLE_BLOCKS || fluid_synth_get_active_voice_count(synth.get()) > 0; ++blocks) {
        RenderInto(discard, 0, BLOCK_FRAMES);
    }
}

// Equal temperament everywhere except `key`, which is moved by the correction.
void NoteSynth::Retune(int key, double correctionCents) {
    std::array<double, 128> pitch{};
    for (int k = 0; k < 128; ++k) pitch[k] = 100.0 * k;
    pitch[key] += correctionCents;
    fluid_synth_activate_key_tuning(synth.get(), TUNING_BANK, TUNING_PROGRAM, "correction", pitch.data(), 0);
    fluid_synth_activate_tuning(synth.get(), CHANNEL, TUNING_BANK, TUNING_PROGRAM, 0);
}

void NoteSynth::RenderInto(std::vector<float>& mono, int from, int to) {
    const int count = to - from;
    if (count <= 0) return;
    std::vector<float> left(count), right(count);
    fluid_synth_write_float(synth.get(), count, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < count; ++i) mono[from + i] = 0.5f * (left[i] + right[i]);
}
