// A scripted session's fingers: the same place in the list is the same finger.
#include "engine/platform/script/ScriptInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace Input = engine::Input;
using engine::TouchPhase;

namespace {

std::string Finger(int id, TouchPhase phase, float x, float y) {
    return std::to_string(id) + ":" + std::to_string(static_cast<int>(phase)) + "@" +
           std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
}

// The fingers of this frame as "id:phase@x,y".
std::vector<std::string> Fingers() {
    std::vector<std::string> out;
    for (const auto& t : Input::Touches()) out.push_back(Finger(t.fingerId, t.phase, t.position.x, t.position.y));
    return out;
}

TEST(ScriptInputTest, FingersKeepTheirIdsByPlaceAndTheOnesLeftOutAreLifted) {
    Input::Reset();
    engine::ScriptInput script;
    const TouchPhase began = TouchPhase::Began, moved = TouchPhase::Moved, ended = TouchPhase::Ended;
    auto f = Finger;

    script.SetTouches({{10, 20}, {30, 40}});
    Input::BeginFrame();
    EXPECT_EQ(Fingers(), (std::vector<std::string>{f(0, began, 10, 20), f(1, began, 30, 40)}));

    script.SetTouches({{11, 21}, {31, 41}, {50, 60}});  // two move, a third comes down
    Input::BeginFrame();
    EXPECT_EQ(Fingers(), (std::vector<std::string>{f(0, moved, 11, 21), f(1, moved, 31, 41), f(2, began, 50, 60)}));

    script.SetTouches({{12, 22}});  // the second and third are lifted where they were
    Input::BeginFrame();
    EXPECT_EQ(Fingers(), (std::vector<std::string>{f(0, moved, 12, 22), f(1, ended, 31, 41), f(2, ended, 50, 60)}));

    script.SetTouches({});
    Input::BeginFrame();
    EXPECT_EQ(Fingers(), (std::vector<std::string>{f(0, ended, 12, 22)}));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::Reset();
}

}  // namespace
