// Ref<T>: a handle that reads as null once its target is gone, and never points at whatever
// later takes the target's place in the object table.
#include "CoreTestSupport.h"

using namespace engine;
using coretest::Probe;

namespace {

class RefTest : public coretest::CoreTest {};

TEST_F(RefTest, ARefReadsAsNullAfterTheEndOfTheFrameOfTheDestroyNotBefore) {
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = world.CreateObject("Child", parent);
    Probe* probe = child->AddComponent<Probe>();
    Ref<GameObject> toParent(parent), toChild(child);
    Ref<Probe> toProbe(probe);
    Ref<Component> asComponent = toProbe;
    Ref<Transform> toTransform(child->GetTransform());

    world.Destroy(parent);
    EXPECT_EQ(toParent.Get(), parent);
    EXPECT_EQ(toChild.Get(), child);
    EXPECT_EQ(toProbe.Get(), probe);
    EXPECT_TRUE(asComponent);

    Tick();
    for (bool alive : {bool(toParent), bool(toChild), bool(toProbe), bool(asComponent), bool(toTransform)})
        EXPECT_FALSE(alive);
    EXPECT_TRUE(toProbe == nullptr);
    EXPECT_EQ(toProbe.Get(), nullptr);
}

TEST_F(RefTest, AReusedSlotDoesNotReviveAnOldRef) {
    GameObject* first = world.CreateObject("First");
    Ref<GameObject> old(first);
    ObjectId oldId = first->Id();
    world.Destroy(first);
    Tick();

    // The table hands out the most recently freed slot first.
    GameObject* second = world.CreateObject("Second");
    ASSERT_EQ(second->Id().slot, oldId.slot);
    EXPECT_NE(second->Id().generation, oldId.generation);
    EXPECT_FALSE(old);
    EXPECT_EQ(Object::Find(oldId), nullptr);
    EXPECT_EQ(Ref<GameObject>(second).Get(), second);
    EXPECT_FALSE(old == Ref<GameObject>(second));
}

TEST_F(RefTest, NullRefsCompareEqualWhateverTheyOncePointedAt) {
    Ref<Probe> never;
    Ref<Probe> gone(world.CreateObject("Gone")->AddComponent<Probe>());
    world.Destroy(world.Find("Gone"));
    Tick();
    EXPECT_TRUE(never == gone);
    EXPECT_TRUE(never == nullptr);
    EXPECT_TRUE(ObjectId{}.IsNull());
    EXPECT_EQ(Object::Find(ObjectId{}), nullptr);
    EXPECT_EQ(Object::Find(ObjectId{1u << 30, 1}), nullptr);  // a slot that was never handed out
}

TEST_F(RefTest, AReferenceFieldLetsGoOfADestroyedTarget) {
    Activate(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]},
                            {"name": "B", "components": [{"type": "Probe"}]}]})");
    Probe* a = world.Find("A")->GetComponent<Probe>();
    ASSERT_TRUE(a->peer);
    world.Destroy(world.Find("B"));
    Tick();
    EXPECT_FALSE(a->peer);
}

TEST_F(RefTest, AWorldLeavesNoObjectBehind) {
    int before = Object::LiveCount();
    {
        World w;
        auto json = ParseJsonText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "A"}],
            "children": [{"name": "B", "components": [{"type": "Probe"}]}]}]})",
                                  "leak.json");
        w.ActivateScene(SceneDocument::BuildScene(*json, "Leak", "leak.json", nullptr));
        w.Instantiate(*w.Find("A"));
        w.DontDestroyOnLoad(w.CreateObject("Kept"));
        w.Tick(0.1);
        EXPECT_GT(Object::LiveCount(), before);
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
