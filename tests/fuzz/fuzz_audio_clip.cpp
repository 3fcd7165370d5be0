// Feeds arbitrary bytes to the clip decoder (WAV, FLAC, Ogg, AIFF through libsndfile). Besides
// crashes and memory errors it checks that an accepted clip is as long as it says and no longer
// than a clip may last, and that nothing is allocated for a length the bytes cannot hold.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::AudioClip;

// libsndfile leaves libvorbis's stream information allocated when it gives up on a damaged Ogg
// Vorbis header (libvorbis's vorbis_info_init, in Debian's libsndfile 1.2.0): not a fault of
// this code, and small, so the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Warnings for undecodable inputs are expected: none goes to the console.
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    auto clip = AudioClip::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!clip) return 0;
    const auto samples = static_cast<double>(clip->Pcm().size());
    if (clip->Pcm().size() != static_cast<std::size_t>(clip->FrameCount()) * clip->Channels()) std::abort();
    if (clip->Length() > AudioClip::MAX_SECONDS ||
        samples > static_cast<double>(size) * AudioClip::MAX_SAMPLES_PER_BYTE)
        std::abort();
    return 0;
}
