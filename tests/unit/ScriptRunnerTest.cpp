// Scripted sessions fed hostile lines: each one ends the session with a message that names
// its line, and none of them crashes, hangs or runs a silently different session.
#include "engine/platform/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "CoreTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/platform/script/StateDump.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

std::string Repeated(std::string_view piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string Nested(size_t depth) { return "{\"tap\": " + Repeated("[", depth) + Repeated("]", depth) + "}"; }

class ScriptRunnerTest : public coretest::CoreTest {
protected:
    ScriptRunnerTest() {
        engine::HostSettings settings;
        settings.mode = engine::HostSettings::Mode::Headless;
        settings.width = 90;
        settings.height = 160;
        host = engine::MakeHost(settings, world, mixer);
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({90, 160});
        engine::GameObject* box = world.CreateObject("Box", canvas);
        box->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 20});
        box->AddComponent<engine::Image>();
    }

    struct Outcome {
        int code;
        std::string error;
    };

    Outcome Run(const std::string& script) {
        engine::ScriptRunner runner(*host, world, [this] {
            return engine::Json{{"frame", engine::Time::FrameCount()},
                                {"objects", engine::StateDump::DumpObjects(world)}};
        });
        std::istringstream in(script);
        testing::internal::CaptureStderr();
        int code = runner.Run(in, "s");
        return {code, testing::internal::GetCapturedStderr()};
    }

    engine::Mixer mixer;
    std::unique_ptr<engine::Host> host;
};

TEST_F(ScriptRunnerTest, AGoodScriptRunsToItsEnd) {
    Outcome done =
        Run("{\"frames\": 2}\n\n// a comment\n{\"tap\": \"Canvas/Box\"}\n"
            "{\"expect\": \"objects[Canvas/Box].active\", \"equals\": true}\n");
    EXPECT_EQ(done.code, 0) << done.error;
    EXPECT_EQ(done.error, "");
}

TEST_F(ScriptRunnerTest, HostileLinesEndTheSessionWithAMessageNamingTheirLine) {
    const std::string longName = Repeated("a", 20000);
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        // Targets long enough to overflow the stack of a backtracking matcher.
        {"{\"tap\": \"" + longName + "\"}", "a target is at most 4096 characters long"},
        {"{\"tap\": \"Image[sprite=" + longName + "]\"}", "a target is at most 4096 characters long"},
        {"{\"down\": \"Image.sprite" + longName + "\"}", "a target is at most 4096 characters long"},
        // Nesting deep enough to overflow the stack of a recursive walk.
        {Nested(80000), "nested deeper than 512 levels"},
        {"{\"expect\": \"frame\", \"equals\": " + Repeated("[", 70000) + Repeated("]", 70000) + "}",
         "nested deeper than 512 levels"},
        {"{\"tap\": \"Image.sprite[99999999999]\"}", "the item number in 'Image.sprite[99999999999]' is too large"},
        {"{\"key\": \"S\", \"action\": 3}", "key needs a name and an action down, up or tap"},
        {"{\"key\": \"S\", \"action\": null}", "key needs a name and an action down, up or tap"},
        {"{\"frames\": 99999999999}", "frames needs a whole number from 0 to 5184000"},
        {"{\"frames\": 18446744073709551615}", "frames needs a whole number from 0 to 5184000"},
        {"{\"wait\": 1e300}", "wait needs a number of seconds from 0 to 86400"},
        {"{\"wait\": -1}", "wait needs a number of seconds from 0 to 86400"},
        {"{\"hold\": \"Canvas/Box\", \"seconds\": 1e12}", "hold needs a number of seconds from 0 to 86400"},
        {"{\"tap\": 1}", "a target must be a string"},
        {"{\"expect\": \"objects[99999999999999]\", \"equals\": 1}", "nothing at objects[99999999999999]"},
        {"{\"unknown\": \"" + longName + "\"}", "unknown command {\"unknown\":\"aaaa"},
        {"{\"frames\": 1", "malformed JSON"},
        {"[1]", "not a JSON object"},
        {"{\"frames\": 1, \"x\": \"" + Repeated("a", engine::ScriptRunner::MAX_LINE_BYTES) + "\"}",
         "the line is longer than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        Outcome done = Run("{\"frames\": 1}\n" + c.line + "\n{\"frames\": 1}\n");
        EXPECT_EQ(done.code, 1) << c.message;
        EXPECT_EQ(done.error.rfind("s:2: ", 0), 0u) << done.error.substr(0, 200);
        EXPECT_NE(done.error.find(c.message), std::string::npos) << done.error.substr(0, 200);
        EXPECT_LT(done.error.size(), 400u) << c.message;
    }
}

TEST_F(ScriptRunnerTest, TargetsOfEachFormStillResolve) {
    Outcome done =
        Run("{\"tap\": \"Image[raycastTarget=true]\"}\n"
            "{\"tap\": \"Canvas/Box\"}\n");
    EXPECT_EQ(done.code, 0) << done.error;
    Outcome missing = Run("{\"tap\": \"Image[raycastTarget=maybe]\"}\n");
    EXPECT_NE(missing.error.find("s:1: no active Image with raycastTarget = maybe"), std::string::npos)
        << missing.error;
    Outcome noField = Run("{\"tap\": \"Image.nothing[2]\"}\n");
    EXPECT_NE(noField.error.find("s:1: Image has no field nothing"), std::string::npos) << noField.error;
}

}  // namespace
