// The order in which components receive their callbacks: scene load, run-time creation,
// activation, enabling, destruction, scene change, and faults inside callbacks.
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace engine;
using coretest::Journal;
using coretest::JournalOf;
using coretest::Probe;
using Events = std::vector<std::string>;

namespace {

// A, its child B, C, D (whose probe is disabled), E (inactive) and its child F. A's peer is C,
// which comes later in the document.
constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "peer": "C"}],
   "children": [{"name": "B", "components": [{"type": "Probe"}]}]},
  {"name": "C", "components": [{"type": "Probe"}]},
  {"name": "D", "components": [{"type": "Probe", "enabled": false}]},
  {"name": "E", "active": false, "components": [{"type": "Probe"}],
   "children": [{"name": "F", "components": [{"type": "Probe"}]}]}
]})";

class LifecycleTest : public coretest::CoreTest {
protected:
    Probe* ProbeOn(const std::string& path) {
        for (Scene* s : world.LoadedScenes())
            if (GameObject* o = s->FindByPath(path)) return o->GetComponent<Probe>();
        return nullptr;
    }
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeThenEveryOnEnableThenStartBeforeTheFirstUpdate) {
    Activate(kScene);
    EXPECT_EQ(Journal(),
              (Events{"A.Awake", "B.Awake", "C.Awake", "D.Awake", "A.OnEnable", "B.OnEnable", "C.OnEnable"}));

    Journal().clear();
    Tick();
    EXPECT_EQ(Journal(), (Events{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                                 "B.LateUpdate", "C.LateUpdate"}));
    Journal().clear();
    Tick();
    EXPECT_EQ(Journal(), (Events{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LifecycleTest, ReferencesAreResolvedBeforeAnyAwake) {
    Activate(kScene);
    Probe* a = ProbeOn("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->peer.Get(), ProbeOn("C"));
    EXPECT_TRUE(a->peerSetInAwake);  // C comes later in the document
}

TEST_F(LifecycleTest, ADisabledComponentWakesButIsNotEnabledOrStartedUntilEnabled) {
    Activate(kScene);
    Tick(2);
    EXPECT_EQ(JournalOf("D"), (Events{"Awake"}));

    ProbeOn("D")->SetEnabled(true);
    EXPECT_EQ(JournalOf("D"), (Events{"Awake", "OnEnable"}));
    Tick();
    EXPECT_EQ(JournalOf("D"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));

    ProbeOn("D")->SetEnabled(false);
    ProbeOn("D")->SetEnabled(false);
    Tick();
    EXPECT_EQ(JournalOf("D"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

TEST_F(LifecycleTest, ObjectsInactiveAtLoadGetNoCallbacks) {
    Activate(kScene);
    Tick(2);
    EXPECT_TRUE(JournalOf("E").empty());
    EXPECT_TRUE(JournalOf("F").empty());
}

// Each step changes an active flag; only the objects whose state in the hierarchy changes get
// OnEnable or OnDisable, and objects that were never active wake up when they first are.
TEST_F(LifecycleTest, ActivationRunsEnableAndDisableOnlyWhereTheStateChanges) {
    Activate(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}], "children": [
        {"name": "C1", "components": [{"type": "Probe"}], "children": [{"name": "G1", "components": [{"type": "Probe"}]}]},
        {"name": "C2", "active": false, "components": [{"type": "Probe"}],
         "children": [{"name": "G2", "components": [{"type": "Probe"}]}]}]}]})");
    Tick();
    auto object = [&](const char* path) { return world.ActiveScene().FindByPath(path); };
    struct Step {
        const char* what;
        std::function<void()> action;
        Events expected;
    };
    const std::vector<Step> steps = {
        {"deactivate P", [&] { object("P")->SetActive(false); }, {"P.OnDisable", "C1.OnDisable", "G1.OnDisable"}},
        {"deactivate P again", [&] { object("P")->SetActive(false); }, {}},
        {"deactivate C1 under inactive P", [&] { object("P/C1")->SetActive(false); }, {}},
        {"activate P", [&] { object("P")->SetActive(true); }, {"P.OnEnable"}},
        {"activate C1", [&] { object("P/C1")->SetActive(true); }, {"C1.OnEnable", "G1.OnEnable"}},
        {"first activation of C2",
         [&] { object("P/C2")->SetActive(true); },
         {"C2.Awake", "G2.Awake", "C2.OnEnable", "G2.OnEnable"}},
        {"deactivate C2", [&] { object("P/C2")->SetActive(false); }, {"C2.OnDisable", "G2.OnDisable"}},
        {"move G1 under inactive C2", [&] { object("P/C1/G1")->SetParent(object("P/C2")); }, {"G1.OnDisable"}},
        {"move G1 back under active C1", [&] { object("P/C2/G1")->SetParent(object("P/C1")); }, {"G1.OnEnable"}},
        {"disable G1's probe while inactive",
         [&] {
             object("P/C1")->SetActive(false);
             object("P/C1/G1")->GetComponent<Probe>()->SetEnabled(false);
             object("P/C1")->SetActive(true);
         },
         {"C1.OnDisable", "G1.OnDisable", "C1.OnEnable"}},
    };
    for (const Step& step : steps) {
        Journal().clear();
        step.action();
        EXPECT_EQ(Journal(), step.expected) << step.what;
    }
    // G2 woke up above; it starts at the next frame it is active.
    object("P/C2")->SetActive(true);
    Journal().clear();
    Tick();
    EXPECT_EQ(JournalOf("G2"), (Events{"Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentAddedAtRunTimeWakesAndEnablesAtOnce) {
    GameObject* o = world.CreateObject("X");
    o->AddComponent<Probe>();
    EXPECT_EQ(JournalOf("X"), (Events{"Awake", "OnEnable"}));

    GameObject* idle = world.CreateObject("Idle");
    idle->SetActive(false);
    idle->AddComponent<Probe>();
    EXPECT_TRUE(JournalOf("Idle").empty());
    idle->SetActive(true);
    EXPECT_EQ(JournalOf("Idle"), (Events{"Awake", "OnEnable"}));

    GameObject* byName = world.CreateObject("ByName");
    EXPECT_NE(byName->AddComponent("Probe"), nullptr);
    EXPECT_EQ(byName->AddComponent("NoSuchType"), nullptr);
    EXPECT_EQ(JournalOf("ByName"), (Events{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsAtTheNextFrame) {
    Activate(kScene);
    Events seenAtAdd;
    ProbeOn("A")->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        world.CreateObject("Late")->AddComponent<Probe>();
        seenAtAdd = JournalOf("Late");
    };
    Tick();
    EXPECT_EQ(seenAtAdd, (Events{"Awake", "OnEnable"}));
    EXPECT_EQ(JournalOf("Late"), (Events{"Awake", "OnEnable"}));
    Tick();
    EXPECT_EQ(JournalOf("Late"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// A change made by one component's Update holds at once for the components after it in the
// same frame.
TEST_F(LifecycleTest, ADeactivationDuringUpdateStopsTheCallbacksOfThatFrame) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        Events expected;  // of B/B2, whose objects come after A
    };
    const std::vector<Case> cases = {
        {"deactivate B", [](World& w) { w.Find("B")->SetActive(false); }, {"B.OnDisable", "B2.OnDisable"}},
        {"deactivate B2",
         [](World& w) { w.Find("B/B2")->SetActive(false); },
         {"B2.OnDisable", "B.Update", "B.LateUpdate"}},
        {"move B2 under an inactive object",
         [](World& w) {
             GameObject* idle = w.CreateObject("Idle");
             idle->SetActive(false);
             w.Find("B/B2")->SetParent(idle);
         },
         {"B2.OnDisable", "B.Update", "B.LateUpdate"}},
        {"disable B's probe",
         [](World& w) { w.Find("B")->GetComponent<Probe>()->SetEnabled(false); },
         {"B.OnDisable", "B2.Update", "B2.LateUpdate"}},
    };
    for (const Case& c : cases) {
        Activate(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
            {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "B2", "components": [{"type": "Probe"}]}]}]})");
        Tick();
        ProbeOn("A")->onUpdate = [&](Probe& self) {
            self.onUpdate = nullptr;
            c.change(world);
        };
        Journal().clear();
        Tick();
        Events got;
        for (const std::string& e : Journal())
            if (e.starts_with("B")) got.push_back(e);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithOnDisableThenOnDestroy) {
    Activate(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "B2", "components": [{"type": "Probe"}]}]}]})");
    Ref<GameObject> b = world.Find("B");
    Ref<Probe> b2 = ProbeOn("B/B2");
    bool aliveAfterCall = false;
    ProbeOn("A")->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        world.Destroy(b.Get());
        aliveAfterCall = b && b2;
    };
    Journal().clear();
    Tick();
    EXPECT_TRUE(aliveAfterCall);
    EXPECT_FALSE(b);
    EXPECT_FALSE(b2);
    // B still finishes its frame; then every OnDisable of the tree, then every OnDestroy.
    EXPECT_EQ(Journal(),
              (Events{"A.Start", "B.Start", "B2.Start", "A.Update", "B.Update", "B2.Update", "A.LateUpdate",
                      "B.LateUpdate", "B2.LateUpdate", "B.OnDisable", "B2.OnDisable", "B.OnDestroy", "B2.OnDestroy"}));
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    struct Case {
        bool enabled;
        bool active;
        Events expected;  // from the Destroy call on
    };
    const std::vector<Case> cases = {
        {true, true, {"Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}},
        {false, true, {"OnDestroy"}},  // woke up but was never enabled: nothing to disable
        {true, false, {}},             // never woke up: nothing to undo
    };
    for (const Case& c : cases) {
        GameObject* o = world.CreateObject("O");
        o->SetActive(false);
        Probe* p = o->AddComponent<Probe>();
        p->SetEnabled(c.enabled);
        o->SetActive(c.active);
        Journal().clear();
        world.Destroy(p);
        world.Destroy(p);  // a second request changes nothing
        Tick();
        EXPECT_EQ(JournalOf("O"), c.expected) << "enabled " << c.enabled << " active " << c.active;
        EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
        EXPECT_NE(o->GetTransform(), nullptr);
        world.Destroy(o);
        Tick();
    }
}

TEST_F(LifecycleTest, TheTransformCannotBeDestroyedOnItsOwn) {
    GameObject* o = world.CreateObject("O");
    world.Destroy(o->GetTransform());
    Tick();
    EXPECT_NE(o->GetTransform(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "'O'"));
}

TEST_F(LifecycleTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    Activate(kScene);
    world.SetSceneProvider([](std::string_view name) {
        auto json = ParseJsonText(R"({"objects": [{"name": "N", "components": [{"type": "Probe"}]}]})", "next");
        return SceneDocument::BuildScene(*json, std::string(name), "next", nullptr);
    });
    world.DontDestroyOnLoad(world.Find("C"));
    Tick();
    Journal().clear();
    world.LoadScene("Next");
    EXPECT_NE(world.Find("A"), nullptr);  // not before the end of the frame
    Tick();
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    EXPECT_EQ(world.Find("A"), nullptr);
    ASSERT_NE(world.Find("C"), nullptr);
    EXPECT_EQ(JournalOf("A"), (Events{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(JournalOf("C"), (Events{"Update", "LateUpdate"}));
    EXPECT_EQ(JournalOf("N"), (Events{"Awake", "OnEnable"}));
    Tick();
    EXPECT_EQ(JournalOf("N"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// An exception escaping any callback gives one error line per call, with the component's type,
// the object's name and the callback, and everything else goes on.
TEST_F(LifecycleTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* callback;
        int calls;  // how often the callback runs in the sequence below
    };
    const std::vector<Case> cases = {{"Awake", 1},     {"OnEnable", 1},           {"Start", 1},
                                     {"Update", 2},    {"LateUpdate", 2},         {"OnDisable", 1},
                                     {"OnDestroy", 1}, {"OnApplicationPause", 1}, {"OnApplicationQuit", 1}};
    for (bool nonStandard : {false, true}) {
        for (const Case& c : cases) {
            std::string what = std::string(c.callback) + (nonStandard ? " (int thrown)" : "");
            World w;
            log.Clear();
            Journal().clear();
            GameObject* faulty = w.CreateObject("Faulty");
            faulty->SetActive(false);
            Probe* p = faulty->AddComponent<Probe>();
            p->throwIn = c.callback;
            p->throwNonStandard = nonStandard;
            w.CreateObject("Healthy")->AddComponent<Probe>();
            faulty->SetActive(true);
            w.Tick(0.02);
            w.NotifyPause(true);
            w.NotifyQuit();
            w.Destroy(faulty);
            w.Tick(0.02);

            EXPECT_EQ(log.Count(LogLevel::Error), c.calls) << what;
            for (const LogEntry& e : log.Entries()) {
                if (e.level != LogLevel::Error) continue;
                EXPECT_NE(e.text.find("Probe"), std::string::npos) << e.text;
                EXPECT_NE(e.text.find("'Faulty'"), std::string::npos) << e.text;
                EXPECT_NE(e.text.find(c.callback), std::string::npos) << e.text;
                EXPECT_NE(e.text.find(nonStandard ? "unknown exception" : "boom"), std::string::npos) << e.text;
            }
            EXPECT_EQ(JournalOf("Healthy"), (Events{"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                                    "OnApplicationPause", "OnApplicationQuit", "Update", "LateUpdate"}))
                << what;
            // The faulty component itself still receives its later callbacks.
            EXPECT_EQ(JournalOf("Faulty").back(), "OnDestroy") << what;
        }
    }
}

}  // namespace
