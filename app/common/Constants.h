#pragma once
#include <cstdint>

#include "engine/core/Vector.h"

// App-wide constants: keyboard key geometry, layout positions, preference keys and the
// defaults of a first start. Positions and widths are in canvas units.
class Constants {
public:
    static constexpr float KEYSIZE_CHANGING_STEP = 20.0f;
    static constexpr float KEYSIZE_RELATION = 0.69505f;
    static constexpr float MAX_WHITEKEY_WIDTH = 280.0f;
    static constexpr float NORMAL_WHITEKEY_WIDTH = 172.65f;
    static constexpr float MIN_WHITEKEY_WIDTH = 138.34f;
    static constexpr float MAX_BLACKKEY_WIDTH = 194.614f;
    static constexpr float NORMAL_BLACKKEY_WIDTH = 120.0f;
    static constexpr float MIN_BLACKKEY_WIDTH = 89.23621f;
    static constexpr float MAX_BLACKKEY_POSITION_X = 23.0f;
    static constexpr float MIN_BLACKKEY_POSITION_X = 13.0f;
    static constexpr float PHOTO_POS_Y = 20.0029f;
    static constexpr float PHOTO_POS_Y_PIANO_NOT_ROTATED = 205.0f;
    static constexpr float PHOTO_POS_Y_PIANO_ROTATED = 478.0f;
    static constexpr float FLUTE_POS_Y_ROTATED = 0.0f;
    static constexpr float FLUTE_POS_Y_PIANO = 354.0f;
    static constexpr float FLUTE_POS_Y_NOT_ROTATED = 0.0f;
    static constexpr float ASPECT_3_4 = 0.73f;

    static const engine::Vec2 BLACKKEY_SPAWN_POSITION;
    static const engine::Vec2 CURRENT_NOTE_IPAD_POS;
    static float NAMING_TRIANGLE_POS_X;

    static constexpr const char* ACTIVE_INSTRUMENT_KEY = "CURRENT_INSTRUMENT";
    static constexpr const char* ACTIVE_NAMING_PROPERTY_KEY = "CURRENT_NAMING_PROPERTY";
    static constexpr int DEFAULT_INSTRUMENT = 2;
    static constexpr int DEFAULT_NAMING_PROPERTY = 0;
};

enum class NamingType : int32_t { American = 0, European = 1, German = 2, Other = 3 };

enum class KeyType : int32_t { White = 0, Black = 1 };

enum class AspectRatios : int32_t {
    ASPECT_9_16 = 0,
    ASPECT_10_16 = 1,
    ASPECT_3_4 = 2,
    ASPECT_9_18 = 3,
    ASPECT_IPHONEX = 4,
    ASPECT_2_3 = 5,
};

enum class InstrumentDisplayKind : int32_t { Normal = 0, Rotated = 1 };
