// Finding objects by name or path, and the active components of a type.
#include "CoreTestSupport.h"

using namespace engine;
using coretest::Probe;

namespace {

class WorldQueryTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        Activate(R"({"objects": [
          {"name": "Canvas", "children": [
            {"name": "Panel", "children": [{"name": "Label", "components": [{"type": "Probe"}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Probe"}],
             "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]}]},
          {"name": "Other", "children": [{"name": "Label", "components": [{"type": "Probe"}]}]},
          {"name": "Sleeping", "active": false}
        ]})");
        GameObject* keeper = world.CreateObject("Keeper");
        keeper->AddComponent<Probe>();
        world.DontDestroyOnLoad(keeper);
    }
};

TEST_F(WorldQueryTest, FindTakesANameOrAPathAndSeesActiveObjectsOnly) {
    struct Case {
        const char* query;
        const char* foundPath;  // null: nothing found
    };
    const Case cases[] = {
        {"Canvas", "Canvas"},
        {"Label", "Canvas/Panel/Label"},  // the first of two in scene order
        {"Canvas/Panel/Label", "Canvas/Panel/Label"},
        {"Other/Label", "Other/Label"},
        {"Keeper", "Keeper"},  // in the scene that survives scene changes
        {"Hidden", nullptr},
        {"Canvas/Hidden", nullptr},
        {"Inner", nullptr},  // active itself, but under an inactive parent
        {"Canvas/Hidden/Inner", nullptr},
        {"Sleeping", nullptr},
        {"Missing", nullptr},
        {"Canvas/Missing", nullptr},
        {"Panel/Label", nullptr},  // a path starts at a root
        {"", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* found = world.Find(c.query);
        if (c.foundPath)
            EXPECT_TRUE(found && found->Path() == c.foundPath) << c.query;
        else
            EXPECT_EQ(found, nullptr) << c.query << " found " << found->Path();
    }
}

TEST_F(WorldQueryTest, FindObjectsOfTypeReturnsTheComponentsOfActiveObjects) {
    auto paths = [](const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (Probe* p : probes) out.push_back(p->GetGameObject()->Path());
        return out;
    };
    using Paths = std::vector<std::string>;
    EXPECT_EQ(paths(world.FindObjectsOfType<Probe>()), (Paths{"Canvas/Panel/Label", "Other/Label", "Keeper"}));
    EXPECT_EQ(paths(world.FindObjectsOfType<Probe>(true)),
              (Paths{"Canvas/Panel/Label", "Canvas/Hidden", "Canvas/Hidden/Inner", "Other/Label", "Keeper"}));
    EXPECT_EQ(world.FindObjectOfType<Probe>()->GetGameObject()->Path(), "Canvas/Panel/Label");
    EXPECT_EQ(world.FindObjectsOfType<Component>().size(), 9u);  // 6 active transforms and 3 probes

    world.Find("Canvas")->SetActive(false);
    world.Destroy(world.Find("Other"));
    Tick();
    EXPECT_EQ(paths(world.FindObjectsOfType<Probe>()), (Paths{"Keeper"}));
}

// The first probe at or below an object, depth-first in sibling order; inactive objects
// (and everything below them) only when asked.
TEST_F(WorldQueryTest, GetComponentInChildrenSearchesDepthFirstAndSkipsInactiveSubtrees) {
    struct Case {
        const char* start;
        bool includeInactive;
        const char* foundPath;  // null: nothing found
    };
    auto check = [this](const std::vector<Case>& cases, const char* when) {
        for (const Case& c : cases) {
            GameObject* start = world.ActiveScene().FindByPath(c.start);
            ASSERT_NE(start, nullptr) << c.start;
            Probe* found = start->GetComponentInChildren<Probe>(c.includeInactive);
            std::string what = std::string(when) + ": " + c.start + (c.includeInactive ? " (all)" : "");
            if (c.foundPath)
                EXPECT_TRUE(found && found->GetGameObject()->Path() == c.foundPath) << what;
            else
                EXPECT_EQ(found, nullptr) << what << " found " << found->GetGameObject()->Path();
        }
    };
    check({{"Canvas", false, "Canvas/Panel/Label"},
           {"Canvas/Hidden", false, nullptr},
           {"Canvas/Hidden", true, "Canvas/Hidden"},
           {"Canvas/Hidden/Inner", false, nullptr},  // active itself, under an inactive parent
           {"Canvas/Hidden/Inner", true, "Canvas/Hidden/Inner"},
           {"Other", false, "Other/Label"},
           {"Sleeping", true, nullptr}},
          "as loaded");
    world.ActiveScene().FindByPath("Canvas/Panel")->SetActive(false);
    world.ActiveScene().FindByPath("Canvas/Hidden")->SetActive(true);
    check({{"Canvas", false, "Canvas/Hidden"}, {"Canvas", true, "Canvas/Panel/Label"}}, "with Panel off, Hidden on");
}

}  // namespace
