#pragma once
#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "engine/core/Vector.h"
#include "engine/platform/script/ScriptInput.h"
#include "engine/platform/script/TargetResolver.h"

namespace engine {

class Host;
class World;

// Runs a scripted session: one JSON object per line, in order.
//   {"frames": N}  {"wait": SECONDS}
//   {"tap": TARGET}  {"down": TARGET}  {"up": TARGET} | {"up": null}  {"hold": TARGET, "seconds": S}
//   {"key": NAME, "action": "down" | "up" | "tap"}
//   {"touches": [[x, y], ...]}
//   {"app": "pause" | "resume"}   the app goes to the background or comes back (no frame runs)
//   {"resize": [WIDTH, HEIGHT]}   the screen's new size in pixels, seen from the next frame on
//   {"screenshot": PATH}  {"dump": PATH | "-"}  {"expect": DUMP_PATH, "equals": JSON}
// Pointer commands act at the centre of the target and are followed by one frame; waits run
// FrameDriver::FramesFor(seconds) frames. Blank lines and lines starting with "//" are skipped.
// Every line is bounded (its length, its nesting, its numbers) before it is looked at, and
// any failure, however the line is made, ends the session with a message naming the line.
class ScriptRunner {
public:
    static constexpr size_t MAX_LINE_BYTES = 1 << 20;
    // The longest wait, hold or run of frames one command may ask for: a day of game time.
    static constexpr double MAX_WAIT_SECONDS = 24 * 60 * 60;
    // The sides a resized screen may have, in pixels (as --size allows).
    static constexpr int MIN_SCREEN_SIDE = 16;
    static constexpr int MAX_SCREEN_SIDE = 16384;

    // The state dump of everything, as the app composes it.
    using Dump = std::function<Json()>;

    ScriptRunner(Host& host, World& world, Dump dump);
    // 0 when every line ran and every expectation held; 1 otherwise (with a message on
    // standard error naming the line).
    int Run(std::istream& in, const std::string& scriptName);

private:
    Result<void> RunText(const std::string& line);
    Result<void> RunLine(const Json& command);
    Result<void> Pointer(const Json& target, bool down);
    Result<void> Expect(const Json& command);
    Result<void> WriteDump(const std::string& path);

    Host& host;
    TargetResolver resolver;
    Dump dump;
    ScriptInput input;
    std::optional<Vec2> lastPointer;
};

// Equality of dump values: numbers within 1e-4 relative, everything else exactly.
bool DumpValuesEqual(const Json& expected, const Json& actual);

}  // namespace engine
