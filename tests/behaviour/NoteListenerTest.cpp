// The listening mode's ear on the app's own rendered clips, clean and as a player would sound
// them (breath noise, vibrato), and on what must show nothing (silence, noise).
#include "app/listening/AubioLibrary.h"
#include "app/listening/NoteListener.h"
#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>

namespace {

const std::filesystem::path ASSETS = SORVANE_ASSETS;
constexpr int RATE = 44100;
constexpr size_t CAPTURE_BUFFER = 1024;  // what a microphone hands over at a time

std::vector<Flute> ShippedFlutes() {
    auto flutes = ReadRecordFile<Flute>(ASSETS / "Json/flutes_settings.json");
    EXPECT_TRUE(flutes) << flutes.Error();
    return flutes ? *flutes : std::vector<Flute>{};
}

// The clips by name, decoded once for all the tests.
const std::vector<float>& ClipSamples(const std::string& name) {
    static std::map<std::string, std::vector<float>> clips;
    auto found = clips.find(name);
    if (found == clips.end()) {
        auto clip = engine::AudioClip::Load(ASSETS / "Sounds" / (name + ".wav"));
        EXPECT_TRUE(clip && clip->SampleRate() == RATE && clip->Channels() == 1) << name;
        found = clips.emplace(name, clip ? clip->FloatSamples() : std::vector<float>{}).first;
    }
    return found->second;
}

// Feeds the sound in capture-sized buffers, as the app does, and returns what the listener
// shows at the end.
std::optional<NoteListener::Heard> Listen(NoteListener& listener, const std::vector<float>& sound) {
    for (size_t at = 0; at < sound.size(); at += CAPTURE_BUFFER) {
        const size_t n = std::min(CAPTURE_BUFFER, sound.size() - at);
        listener.Hear(std::span<const float>(sound.data() + at, n));
    }
    return listener.Current();
}

// The first `seconds` of a clip: the attack and the steady tone, before the release.
std::vector<float> Opening(const std::vector<float>& clip, double seconds) {
    return {clip.begin(), clip.begin() + std::min<long>(static_cast<long>(seconds * RATE), clip.size())};
}

// The clip as a player might sound it: a vibrato of `cents` at `hz` (read through a moving
// position) and breath noise `snrDb` below the tone.
std::vector<float> Played(const std::vector<float>& clip, double seconds, double cents, double hz, double snrDb,
                          unsigned seed) {
    std::vector<float> out;
    double position = 0, energy = 0;
    for (size_t i = 0; position + 1 < clip.size() && out.size() < static_cast<size_t>(seconds * RATE); ++i) {
        const size_t k = static_cast<size_t>(position);
        const double f = position - static_cast<double>(k);
        const float s = static_cast<float>(clip[k] * (1 - f) + clip[k + 1] * f);
        out.push_back(s);
        energy += static_cast<double>(s) * s;
        position += std::exp2(cents / 1200 * std::sin(2 * M_PI * hz * static_cast<double>(i) / RATE));
    }
    const double noise = std::sqrt(energy / static_cast<double>(out.size())) * std::pow(10, -snrDb / 20);
    std::mt19937 random(seed);
    std::normal_distribution<float> gauss(0, static_cast<float>(noise));
    for (float& s : out) s += gauss(random);
    return out;
}

struct Miss {
    std::string flute, note, heard;
    double cents;
};

// How far a clip's reading may be from its note. The listener itself is exact to a fraction of
// a cent (the tone table below), but the whistle's highest clips (G#6, A6, A#6) are rendered
// about 5 cents flat in their steady part: sox's spectrum and aubio's YIN both find it there,
// though the sound tool's check passes them. One cent over the 5 leaves room for that
// until the clips are re-rendered; every recorder clip reads within half a cent.
constexpr double CLIP_TOLERANCE_CENTS = 6;

// Every note of every instrument: the listener names it, shows its fingering and measures it
// in tune, from the clean clip and from the clip played with vibrato and breath noise.
TEST(NoteListenerTest, EveryClipOfEveryInstrumentIsHeardAsItsNote) {
    std::vector<Miss> misses;
    int heardClips = 0;
    unsigned seed = 1;
    for (const Flute& flute : ShippedFlutes()) {
        NoteListener listener(RATE);
        listener.SetNotes(&flute.notes);
        double worst = 0;
        for (const Note& note : flute.notes) {
            const std::vector<float>& clip = ClipSamples(note.audioClipName);
            for (bool played : {false, true}) {
                listener.Reset();
                auto heard = Listen(listener, played ? Played(clip, 0.95, 20, 5.5, 20, ++seed) : Opening(clip, 0.95));
                ++heardClips;
                if (!heard || heard->shown != &note || heard->noteName != note.name || !heard->inRange ||
                    std::abs(heard->cents) > CLIP_TOLERANCE_CENTS) {
                    misses.push_back({flute.name, note.name + (played ? " played" : " clean"),
                                      heard ? heard->noteName : "nothing", heard ? heard->cents : 0});
                } else {
                    worst = std::max(worst, std::abs(heard->cents));
                }
            }
        }
        std::cout << "[listener] " << flute.name << ": " << flute.notes.size() << " notes, worst " << worst
                  << " cents\n";
    }
    for (const Miss& m : misses)
        ADD_FAILURE() << m.flute << " " << m.note << ": heard " << m.heard << " at " << m.cents << " cents";
    EXPECT_GT(heardClips, 200);
}

std::vector<float> Sine(double hz, double seconds, float amplitude) {
    std::vector<float> out(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / RATE));
    return out;
}

TEST(NoteListenerTest, SilenceAndNoiseShowNothing) {
    std::vector<Flute> flutes = ShippedFlutes();
    ASSERT_FALSE(flutes.empty());
    NoteListener listener(RATE);
    listener.SetNotes(&flutes[0].notes);
    std::mt19937 random(7);
    std::normal_distribution<float> loud(0, 0.1f);
    std::vector<float> noise(RATE);
    for (float& s : noise) s = loud(random);
    // Breath: the same noise, low-passed, as a blown but unvoiced recorder sounds.
    std::vector<float> breath(noise.size());
    for (size_t i = 1; i < noise.size(); ++i) breath[i] = 0.9f * breath[i - 1] + 0.1f * noise[i] * 3;
    const struct {
        const char* what;
        std::vector<float> sound;
    } cases[] = {
        {"silence", std::vector<float>(RATE, 0.0f)},
        {"white noise", noise},
        {"breath noise", breath},
        {"a tone too quiet to count", Sine(880, 1.0, 0.002f)},
    };
    for (const auto& c : cases) {
        listener.Reset();
        for (size_t at = 0; at + CAPTURE_BUFFER <= c.sound.size(); at += CAPTURE_BUFFER) {
            listener.Hear(std::span<const float>(c.sound.data() + at, CAPTURE_BUFFER));
            ASSERT_FALSE(listener.Current()) << c.what << " showed " << listener.Current()->noteName;
        }
    }
    // And a note fades out of view once it stops.
    listener.Reset();
    Listen(listener, Sine(880, 0.6, 0.3f));
    ASSERT_TRUE(listener.Current());
    EXPECT_EQ(listener.Current()->noteName, "A5");
    Listen(listener, std::vector<float>(RATE / 2, 0.0f));
    EXPECT_FALSE(listener.Current());
}

TEST(NoteListenerTest, ReferencePitchAndNotesOutOfRange) {
    std::vector<Flute> flutes = ShippedFlutes();
    ASSERT_GE(flutes.size(), 3u);
    const Flute& soprano = flutes[2];  // C5 to D7
    NoteListener listener(RATE);
    listener.SetNotes(&soprano.notes);
    const struct {
        double referenceHz, toneHz;
        const char* name;
        double cents;
        bool inRange;
        const char* shown;
    } cases[] = {
        {440, 880, "A5", 0, true, "A5"},
        {442, 880, "A5", 1200 * std::log2(880.0 / 884), true, "A5"},  // flat against A = 442
        {415, 880 * 415.0 / 440, "A5", 0, true, "A5"},                // baroque pitch in tune
        {440, 880 * std::exp2(30 / 1200.0), "A5", 30, true, "A5"},
        {440, 220, "A3", 0, false, "A5"},     // two octaves below: the A the instrument has
        {440, 261.63, "C4", 0, false, "C5"},  // the octave below the lowest note
        {440, 3520, "A7", 0, false, "A6"},    // above the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toneHz);
        listener.SetReferencePitch(c.referenceHz);
        listener.Reset();
        auto heard = Listen(listener, Sine(c.toneHz, 0.6, 0.3f));
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->noteName, c.name);
        EXPECT_NEAR(heard->cents, c.cents, 0.5);
        EXPECT_EQ(heard->inRange, c.inRange);
        ASSERT_NE(heard->shown, nullptr);
        EXPECT_EQ(heard->shown->name, c.shown);
    }
}

}  // namespace

// aubio is loaded at the first listening: here it is installed, and a library that is not
// aubio, or none at all, is refused with the reason instead of failing later in a call.
TEST(NoteListenerTest, AubioIsLoadedOnlyWhenEveryFunctionIsThere) {
    ASSERT_TRUE(PitchDetector::Available()) << PitchDetector::Available().Error();
    const engine::Result<AubioLibrary> notAubio = AubioLibrary::Load("libm.so.6");
    ASSERT_FALSE(notAubio);
    EXPECT_NE(notAubio.Error().find("new_aubio_pitch"), std::string::npos) << notAubio.Error();
    const engine::Result<AubioLibrary> absent = AubioLibrary::Load("libaubio.so.0-absent");
    ASSERT_FALSE(absent);
    EXPECT_NE(absent.Error().find("libaubio.so.0-absent"), std::string::npos) << absent.Error();
}
