#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

// Timing of a rendered note, in frames: the key is held for `holdFrames`, then released and
// left to ring until `totalFrames`.
struct NoteShape {
    int holdFrames = 0;
    int totalFrames = 0;
};

// One FluidSynth instance with a General MIDI sound font loaded, rendering single dry notes
// (no reverb, no chorus) as mono float samples. Each note starts on silence, but a voice
// keeps a trace of the note it played before (the first samples differ by a few parts in a
// million), so only the same sequence of renders on a new synth repeats bit for bit.
// Not thread-safe: use one per thread.
class NoteSynth {
public:
    // Throws std::runtime_error when FluidSynth cannot start or the sound font cannot be loaded.
    NoteSynth(const std::filesystem::path& soundFont, int sampleRate);

    // Name of the sound font's preset for a program of bank 0; throws when it has none.
    std::string PresetName(int program) const;

    // Renders `key` on `program`, retuned by `correctionCents` (added to the key's equal
    // temperament pitch), as the mean of the synth's two output channels.
    std::vector<float> Render(int program, int key, double correctionCents, NoteShape shape);

private:
    void Settle();
    void Retune(int key, double correctionCents);
    void RenderInto(std::vector<float>& mono, int from, int to);

    struct SettingsDeleter {
        void operator()(fluid_settings_t* settings) const;
    };
    struct SynthDeleter {
        void operator()(fluid_synth_t* synth) const;
    };

    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;  // declared last: goes before its settings
    int soundFontId = -1;
};
