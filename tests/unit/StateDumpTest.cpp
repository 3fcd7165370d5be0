// The objects section of the state dump: every component under its type, the n-th of a type on
// one object as "Type#n", in the object's order (bench/state_dump.cpp times it for thousands).
#include "engine/platform/script/StateDump.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace {

class StateDumpTest : public coretest::CoreTest {};

TEST_F(StateDumpTest, ComponentsOfOneTypeAreNumberedInTheObjectsOrder) {
    engine::Mixer mixer;
    engine::GameObject* speakers = world.CreateObject("Speakers");
    speakers->AddComponent<engine::RectTransform>();
    speakers->AddComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) speakers->AddComponent<engine::AudioSource>()->SetLoop(i == 1);
    speakers->AddComponent<engine::Image>()->SetEnabled(false);

    engine::Json objects = engine::StateDump::DumpObjects(world);
    ASSERT_EQ(objects.size(), 1u);
    const engine::Json& components = objects[0]["components"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : components.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"RectTransform", "Image", "AudioSource", "AudioSource#2", "AudioSource#3",
                                              "Image#2"}));
    EXPECT_EQ(components["AudioSource#2"]["loop"], true);
    EXPECT_EQ(components["AudioSource#3"]["loop"], false);
    EXPECT_EQ(components["Image"]["enabled"], true);
    EXPECT_EQ(components["Image#2"]["enabled"], false);
}

}  // namespace
