// Instantiate: a copy of a whole tree (or of a template from the store) with its references
// inside the tree moved to the copies, outside references and resources kept.
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/assets/ResourceStore.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"

using namespace engine;
using coretest::FieldSample;
using coretest::Journal;
using coretest::JournalOf;
using Events = std::vector<std::string>;

namespace {

const std::string kFixtures = std::string(SORVANE_FIXTURES) + "/scenes";

// Panel (inactive child Hidden, child Label with a disabled sample) and Outside. The panel's
// sample points into its own tree and out of it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Panel", "tag": "Card", "components": [
     {"type": "RectTransform", "anchoredPosition": [12.345678, -3], "sizeDelta": [321.98765, 40], "localEulerAngles": [0, 0, 90]},
     {"type": "FieldSample", "count": 4, "speed": 0.1, "label": "panel", "steps": [1, 2], "flags": [true],
      "scores": {"k": 1}, "maybe": 2, "limits": {"low": 1, "high": 2}, "tint": [0.1, 0.2, 0.3, 0.4],
      "target": "Panel/Label", "peer": "Panel/Label", "others": ["Panel", "Outside", "Panel/Hidden"],
      "sprite": "Sprites/dot"}],
   "children": [
     {"name": "Hidden", "active": false},
     {"name": "Label", "components": [{"type": "FieldSample", "enabled": false, "label": "label", "target": "Outside",
                                       "peer": "Panel"}]}]},
  {"name": "Outside", "components": [{"type": "FieldSample", "label": "outside"}]}
]})";

class InstantiateTest : public coretest::CoreTest {
protected:
    InstantiateTest() : store(kFixtures) {
        store.Add("Sprite", "Sprites/dot", std::make_shared<Sprite>());
        RegisterTemplateLoader(store);
    }

    void ActivateScene() {
        auto json = ParseJsonText(kScene, "copy.json");
        world.ActivateScene(SceneDocument::BuildScene(*json, "Copy", "copy.json", &store));
    }

    // The tree as a document, for whole-tree comparisons.
    static Json Written(const GameObject& root) { return SceneDocument::WriteTree(root, WriteContext{}); }

    ResourceStore store;
};

TEST_F(InstantiateTest, ACopyHasTheWholeTreeWithEveryFieldAndFlag) {
    ActivateScene();
    GameObject* panel = world.Find("Panel");
    panel->GetComponent<FieldSample>()->frames = 5;  // run-time state stays behind
    GameObject* copy = world.Instantiate(*panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, panel);
    EXPECT_EQ(copy->Name(), "Panel");
    EXPECT_EQ(copy->Tag(), "Card");
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_FALSE(copy->Child(0)->ActiveSelf());
    EXPECT_FALSE(copy->Child(1)->GetComponent<FieldSample>()->Enabled());
    EXPECT_EQ(copy->GetComponent<FieldSample>()->frames, 0);
    // Written out, the copy differs from the original only where references lead into the tree,
    // and those name the same paths. So the documents are equal.
    EXPECT_EQ(Written(*copy), Written(*panel));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(InstantiateTest, ACopyKeepsNumbersAndRotationsExactly) {
    ActivateScene();
    GameObject* panel = world.Find("Panel");
    auto* rect = static_cast<RectTransform*>(panel->GetTransform());
    GameObject* copy = panel;
    for (int i = 0; i < 5; ++i) copy = world.Instantiate(*copy);  // a copy of a copy of ...
    auto* copied = static_cast<RectTransform*>(copy->GetTransform());
    EXPECT_EQ(copied->AnchoredPosition(), rect->AnchoredPosition());
    EXPECT_EQ(copied->SizeDelta(), rect->SizeDelta());
    Quat a = rect->LocalRotation(), b = copied->LocalRotation();
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w)
        << a.z << " " << a.w << " vs " << b.z << " " << b.w;
    FieldSample* original = panel->GetComponent<FieldSample>();
    FieldSample* sample = copy->GetComponent<FieldSample>();
    EXPECT_EQ(sample->speed, original->speed);
    EXPECT_EQ(sample->tint, original->tint);
}

TEST_F(InstantiateTest, ReferencesInsideTheTreeMoveToTheCopyAndOthersStay) {
    ActivateScene();
    GameObject* panel = world.Find("Panel");
    GameObject* outside = world.Find("Outside");
    GameObject* copy = world.Instantiate(*panel);
    FieldSample* root = copy->GetComponent<FieldSample>();
    FieldSample* label = copy->FindChild("Label")->GetComponent<FieldSample>();
    EXPECT_EQ(root->target.Get(), copy->FindChild("Label"));
    EXPECT_EQ(root->peer.Get(), label);
    ASSERT_EQ(root->others.size(), 3u);
    EXPECT_EQ(root->others[0].Get(), copy);
    EXPECT_EQ(root->others[1].Get(), outside);
    EXPECT_EQ(root->others[2].Get(), copy->FindChild("Hidden"));
    EXPECT_EQ(label->target.Get(), outside);
    EXPECT_EQ(label->peer.Get(), root);
    // Resources are shared, not copied.
    EXPECT_EQ(root->sprite.get(), panel->GetComponent<FieldSample>()->sprite.get());
    EXPECT_NE(root->sprite, nullptr);
    // The original's references are untouched.
    EXPECT_EQ(panel->GetComponent<FieldSample>()->peer.Get(), panel->FindChild("Label")->GetComponent<FieldSample>());

    // An outside reference whose target is gone by the time of the copy is null in the copy.
    world.Destroy(outside);
    world.Tick(0.1);
    GameObject* late = world.Instantiate(*copy);
    EXPECT_FALSE(late->FindChild("Label")->GetComponent<FieldSample>()->target);
    EXPECT_EQ(late->GetComponent<FieldSample>()->peer.Get(), late->FindChild("Label")->GetComponent<FieldSample>());
}

TEST_F(InstantiateTest, ACopyWakesAtOnceUnderItsParentAndStartsAtTheNextFrame) {
    GameObject* holder = world.CreateObject("Holder");
    GameObject* source = world.CreateObject("Source");
    source->SetActive(false);
    source->AddComponent<coretest::Probe>();
    world.CreateObject("Kid", source)->AddComponent<coretest::Probe>();
    source->SetActive(true);
    Journal().clear();

    GameObject* copy = world.Instantiate(*source, holder);
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(Journal(), (Events{"Source.Awake", "Kid.Awake", "Source.OnEnable", "Kid.OnEnable"}));
    Journal().clear();
    world.Tick(0.1);
    EXPECT_EQ(JournalOf("Kid"),
              (Events{"Start", "Start", "Update", "Update", "LateUpdate", "LateUpdate"}));  // original and copy

    // A copy of an inactive tree stays asleep.
    source->SetActive(false);
    Journal().clear();
    GameObject* asleep = world.Instantiate(*source);
    EXPECT_FALSE(asleep->ActiveSelf());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(InstantiateTest, TemplatesComeFromTheStoreAndEachCopyPointsIntoItself) {
    world.CreateObject("Outside");
    auto card = store.Load<Template>("Templates/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card, store.Load<Template>("Templates/Card"));  // one shared copy
    EXPECT_EQ(card->Path(), "Templates/Card");
    EXPECT_EQ(card->Name(), "Card");

    GameObject* first = world.Instantiate(*card);
    GameObject* second = world.Instantiate(*card, first);
    for (GameObject* c : {first, second}) {
        FieldSample* s = c->GetComponent<FieldSample>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->target.Get(), c->FindChild("Face"));
        EXPECT_EQ(s->peer.Get(), c->FindChild("Face")->GetComponent<FieldSample>());
        EXPECT_EQ(c->FindChild("Face")->GetComponent<FieldSample>()->target.Get(), world.Find("Outside"));
        EXPECT_NE(s->sprite, nullptr);
    }
    EXPECT_EQ(second->Parent(), first);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    log.Clear();
    EXPECT_EQ(store.Load<Template>("Templates/None"), nullptr);
    EXPECT_EQ(store.Load<Template>("../scenes/Templates/Card"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "../scenes/Templates/Card"));
}

}  // namespace
