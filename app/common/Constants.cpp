#include "app/common/Constants.h"

const engine::Vec2 Constants::BLACKKEY_SPAWN_POSITION{13.0f, 100.3f};
const engine::Vec2 Constants::CURRENT_NOTE_IPAD_POS{46.0f, -513.0f};
float Constants::NAMING_TRIANGLE_POS_X = -1074.0f;
