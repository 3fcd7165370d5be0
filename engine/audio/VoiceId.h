#pragma once
#include <cstdint>

namespace engine {

// Handle of a mixer voice: a slot and the generation of its occupant, so that an id kept after
// its voice was destroyed is recognised as stale instead of reaching the slot's next voice.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live voice

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

}  // namespace engine
