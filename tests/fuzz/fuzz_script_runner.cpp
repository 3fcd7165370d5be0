// Feeds arbitrary bytes to the scripted-session runner as a script: commands, targets in each
// form, dump paths and expectations, against a small canvas of buttons and toggles on the
// headless host. Lines that would write files (dumps, screenshots) are dropped before the
// runner sees them, and each command runs at most a few frames, so that a long wait is not
// taken for a hang. Besides crashes and memory errors it checks that nothing outlives the world.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/EngineTypes.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/script/ScriptRunner.h"
#include "engine/platform/script/StateDump.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using namespace engine;

constexpr uint64_t MOST_FRAMES_PER_COMMAND = 3;

// The headless host with every run of frames cut short.
class ShortHost final : public Host {
public:
    ShortHost(World& world, Mixer& mixer) : host(world, mixer, 90, 160) {}
    Platform& GetPlatform() override { return host.GetPlatform(); }
    const FrameDriver& Driver() const override { return host.Driver(); }
    FrameDriver& Driver() override { return host.Driver(); }
    void RunFrames(uint64_t frames) override { host.RunFrames(std::min(frames, MOST_FRAMES_PER_COMMAND)); }
    void RunInteractive() override { host.RunInteractive(); }

private:
    HeadlessHost host;
};

RectTransform* Place(GameObject* object, Vec2 position, Vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

void BuildCanvas(World& world) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->SetReferenceResolution({90, 160});
    GameObject* play = world.CreateObject("Play", canvas);
    Place(play, {0, 40}, {40, 20});
    play->AddComponent<Image>();
    play->AddComponent<Button>();
    GameObject* label = world.CreateObject("Label", play);
    Place(label, {0, 0}, {40, 20});
    label->AddComponent<Text>()->SetText("Play");
    GameObject* options = world.CreateObject("Options", canvas);
    Place(options, {0, -20}, {80, 40});
    auto* group = options->AddComponent<ToggleGroup>();
    for (const char* name : {"Left", "Right"}) {
        GameObject* option = world.CreateObject(name, options);
        Place(option, {name[0] == 'L' ? -20.0f : 20.0f, 0}, {30, 30});
        option->AddComponent<Image>();
        auto* toggle = option->AddComponent<Toggle>();
        toggle->SetGroup(group);
        toggle->SetIsOn(name[0] == 'L');
    }
}

// The script without the commands that write files, one JSON object per line as read.
std::string WithoutFileCommands(std::string_view text) {
    std::string kept;
    for (std::string_view line : Split(text, '\n')) {
        if (line.size() > ScriptRunner::MAX_LINE_BYTES) continue;
        auto command = ParseJsonText(line, "fuzz");
        if (command && command->is_object() && (command->contains("dump") || command->contains("screenshot"))) continue;
        kept.append(line);
        kept.push_back('\n');
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (Log::SetConsoleEnabled(false), RegisterEngineTypes(), true);
    (void)ready;
    std::istringstream script(WithoutFileCommands({reinterpret_cast<const char*>(data), size}));
    int objectsBefore = Object::LiveCount();
    {
        Mixer mixer;
        World world;
        ShortHost host(world, mixer);
        BuildCanvas(world);
        ScriptRunner runner(host, world, [&] {
            return Json{{"frame", Time::FrameCount()}, {"objects", StateDump::DumpObjects(world)}};
        });
        std::ostringstream errors;
        std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
        runner.Run(script, "fuzz");
        std::cerr.rdbuf(saved);
    }
    if (Object::LiveCount() != objectsBefore) std::abort();
    return 0;
}
