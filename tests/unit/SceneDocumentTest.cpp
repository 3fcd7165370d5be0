// Scene documents: every field kind loads, older keys are read, bad input gives one error line
// naming the document and the field while loading goes on, and --set overrides apply first.
#include <cmath>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/assets/ResourceStore.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/ui/Text.h"

using namespace engine;
using coretest::FieldSample;

namespace {

// Equal documents, with numbers equal within `tolerance`.
bool NearlyEqual(const Json& a, const Json& b, double tolerance) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= tolerance;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearlyEqual(a[i], b[i], tolerance)) return false;
        return true;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !NearlyEqual(*it, b[it.key()], tolerance)) return false;
        return true;
    }
    return a == b;
}

const std::string kFixtures = std::string(SORVANE_FIXTURES) + "/scenes";

// Restores the process-wide overrides when a test ends, pass or fail.
struct OverridesScope {
    explicit OverridesScope(std::vector<FieldOverride> overrides) {
        SceneDocument::SetFieldOverrides(std::move(overrides));
    }
    ~OverridesScope() { SceneDocument::SetFieldOverrides({}); }
};

class SceneDocumentTest : public coretest::CoreTest {
protected:
    SceneDocumentTest() : store(kFixtures) {
        store.RegisterLoader("Sprite", {".svg"},
                             [](const std::filesystem::path& file) { return std::make_shared<Sprite>(file); });
        store.Add("Sprite", "Sprites/dot", std::make_shared<Sprite>());
    }

    // Builds a document (without activating it) and returns its scene.
    std::unique_ptr<Scene> Build(const std::string& text, const std::string& name = "doc.json") {
        auto json = ParseJsonText(text, name);
        if (!json) return nullptr;
        return SceneDocument::BuildScene(*json, "Test", name, &store);
    }

    static FieldSample* SampleAt(Scene& scene, const char* path) {
        GameObject* o = scene.FindByPath(path);
        return o ? o->GetComponent<FieldSample>() : nullptr;
    }

    ResourceStore store;
};

TEST_F(SceneDocumentTest, EveryFieldKindLoadsFromADocumentInTheStore) {
    std::unique_ptr<Scene> scene = LoadSceneFromStore(store, "fields");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().text);
    FieldSample* s = SampleAt(*scene, "Root");
    ASSERT_NE(s, nullptr);
    GameObject* root = scene->FindByPath("Root");
    EXPECT_EQ(root->Tag(), "Main");
    EXPECT_FALSE(scene->FindByPath("Root/Child")->ActiveSelf());
    EXPECT_EQ(s->count, 3);
    EXPECT_FLOAT_EQ(s->speed, 1.5f);
    EXPECT_DOUBLE_EQ(s->ratio, 0.25);
    EXPECT_EQ(s->label, "h\xC3\xA9llo");
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(s->size, (Vec2{10, 20}));
    EXPECT_EQ(s->offset, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(s->tint.r, 1);
    EXPECT_NEAR(s->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(s->tint.b, 0);
    EXPECT_NEAR(s->tint.a, 64 / 255.0f, 1e-6);
    EXPECT_NEAR(s->turn.EulerAngles().z, 90, 1e-3);
    EXPECT_EQ(s->mode, FieldSample::Mode::Fast);
    EXPECT_EQ(s->limits.low, -1);
    EXPECT_EQ(s->limits.high, 4);
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(s->maybe, 0.5f);
    EXPECT_EQ(s->scores, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(s->target.Get(), scene->FindByPath("Root/Child"));
    EXPECT_EQ(s->peer.Get(), SampleAt(*scene, "Other"));
    ASSERT_EQ(s->others.size(), 2u);
    EXPECT_EQ(s->others[0].Get(), scene->FindByPath("Other"));
    EXPECT_EQ(s->others[1].Get(), root);
    EXPECT_EQ(s->sprite, store.Load<Sprite>("Sprites/dot"));
    EXPECT_FALSE(SampleAt(*scene, "Other")->Enabled());
    auto* rect = dynamic_cast<RectTransform*>(scene->FindByPath("Other")->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->SizeDelta(), (Vec2{200, 50}));
}

TEST_F(SceneDocumentTest, AliasesReadOlderKeysAndTheCurrentKeyWins) {
    struct Case {
        const char* fields;
        float speed;
    };
    for (const Case& c : {Case{R"("speed": 1)", 1}, Case{R"("velocity": 2)", 2}, Case{R"("rate": 3)", 3},
                          Case{R"("velocity": 2, "speed": 1)", 1}}) {
        auto scene = Build(std::string(R"({"objects": [{"name": "A", "components": [{"type": "FieldSample", )") +
                           c.fields + "}]}]}");
        EXPECT_FLOAT_EQ(SampleAt(*scene, "A")->speed, c.speed) << c.fields;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneDocumentTest, RunTimeFieldsAreNotLoaded) {
    auto scene = Build(R"({"objects": [{"name": "A", "components": [{"type": "FieldSample", "frames": 9}]}]})");
    EXPECT_EQ(SampleAt(*scene, "A")->frames, 0);
}

// Each case spoils one part of a small document. Every case must give exactly one error line
// that names the document and the place, leave that part unset and load everything else:
// A's sample keeps its ratio, and B's reference to A is still resolved.
TEST_F(SceneDocumentTest, EachProblemGivesOneErrorLineNamingTheDocumentAndTheField) {
    struct Case {
        const char* objectExtra;     // inside A's object entry
        const char* fieldExtra;      // inside A's FieldSample entry
        const char* componentExtra;  // a further component entry of A
        const char* place;           // must appear in the error line
        std::function<bool(FieldSample&)> unset;
    };
    auto any = [](FieldSample&) { return true; };
    const std::vector<Case> cases = {
        {"", R"(, "count": "three")", "", "A.FieldSample.count", [](FieldSample& s) { return s.count == 0; }},
        {"", R"(, "count": 1.5)", "", "A.FieldSample.count", [](FieldSample& s) { return s.count == 0; }},
        {"", R"(, "visible": 1)", "", "A.FieldSample.visible", [](FieldSample& s) { return s.visible; }},
        {"", R"(, "label": 5)", "", "A.FieldSample.label", [](FieldSample& s) { return s.label.empty(); }},
        {"", R"(, "size": [1])", "", "A.FieldSample.size", [](FieldSample& s) { return s.size == Vec2{}; }},
        {"", R"(, "tint": "#12345")", "", "A.FieldSample.tint",
         [](FieldSample& s) { return s.tint == Color::White(); }},
        {"", R"(, "limits": {"low": 1, "high": "x"})", "", "A.FieldSample.limits.high",
         [](FieldSample& s) { return s.limits.low == 1 && s.limits.high == 0; }},
        {"", R"(, "limits": 3)", "", "A.FieldSample.limits", [](FieldSample& s) { return s.limits.low == 0; }},
        {"", R"(, "steps": [1, "x", 3])", "", "A.FieldSample.steps[1]",
         [](FieldSample& s) {
             return s.steps == std::vector<int>{1, 0, 3};
         }},
        {"", R"(, "scores": [1])", "", "A.FieldSample.scores", [](FieldSample& s) { return s.scores.empty(); }},
        {"", R"(, "target": "Nowhere")", "", "A.FieldSample.target", [](FieldSample& s) { return !s.target; }},
        {"", R"(, "target": 5)", "", "A.FieldSample.target", [](FieldSample& s) { return !s.target; }},
        {"", R"(, "peer": "Plain")", "", "A.FieldSample.peer", [](FieldSample& s) { return !s.peer; }},
        {"", R"(, "others": ["B", "B/Gone"])", "", "A.FieldSample.others[1]",
         [](FieldSample& s) { return s.others.size() == 2 && s.others[0] && !s.others[1]; }},
        {"", R"(, "sprite": "Sprites/none")", "", "A.FieldSample.sprite", [](FieldSample& s) { return !s.sprite; }},
        {"", R"(, "sprite": "../outside")", "", "A.FieldSample.sprite", [](FieldSample& s) { return !s.sprite; }},
        {"", R"(, "enabled": "no")", "", "A.components[0].enabled", [](FieldSample& s) { return s.Enabled(); }},
        {"", "", R"(, {"type": "NoSuchComponent", "x": 1})", "A.components[1]", any},
        {"", "", R"(, {"kind": "FieldSample"})", "A.components[1]", any},
        {"", "", R"(, 7)", "A.components[1]", any},
        {R"(, "tag": 3)", "", "", "A.tag", [](FieldSample& s) { return s.GetGameObject()->Tag() == "Untagged"; }},
        {R"(, "active": "yes")", "", "", "A.active", [](FieldSample& s) { return s.GetGameObject()->ActiveSelf(); }},
        {R"(, "children": {})", "", "", "A.children",
         [](FieldSample& s) { return s.GetGameObject()->ChildCount() == 0; }},
    };
    for (const Case& c : cases) {
        std::string text =
            std::string(R"({"objects": [{"name": "A")") + c.objectExtra +
            R"(, "components": [{"type": "FieldSample", "ratio": 0.5)" + c.fieldExtra + "}" + c.componentExtra +
            R"(]}, {"name": "B", "components": [{"type": "FieldSample", "peer": "A"}]}, {"name": "Plain"}]})";
        log.Clear();
        auto scene = Build(text, "bad.json");
        ASSERT_NE(scene, nullptr) << text;
        std::string where = std::string(c.fieldExtra) + c.componentExtra + c.objectExtra;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << where;
        const std::string& line =
            log.Entries().back().level == LogLevel::Error ? log.Entries().back().text : log.Entries().front().text;
        EXPECT_TRUE(line.starts_with("bad.json: ")) << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << line;
        FieldSample* a = SampleAt(*scene, "A");
        ASSERT_NE(a, nullptr) << where;
        EXPECT_EQ(a->ratio, 0.5) << where;
        EXPECT_TRUE(c.unset(*a)) << where;
        EXPECT_EQ(SampleAt(*scene, "B")->peer.Get(), a) << where;
        EXPECT_NE(scene->FindByPath("Plain"), nullptr) << where;
    }
}

// A type that needs a rectangle gets one on an object that had a plain transform; a second component of a type that
// allows one per object is refused, in a document with an error line and at run time with a warning.
TEST_F(SceneDocumentTest, AComponentGetsWhatItsTypeNeedsFromItsObject) {
    auto scene = Build(R"({"objects": [{"name": "Box", "components": [
        {"type": "OneRectSample"}, {"type": "OneRectSample"}]}]})");
    ASSERT_NE(scene, nullptr);
    GameObject* box = scene->FindByPath("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(box->GetTransform()), nullptr);
    EXPECT_EQ(box->GetComponents<coretest::OneRectSample>().size(), 1u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().text.find("doc.json: Box.components[1]: a second OneRectSample"), std::string::npos)
        << log.Entries().back().text;

    GameObject* plain = world.CreateObject("Plain");
    EXPECT_NE(plain->AddComponent<coretest::OneRectSample>(), nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(plain->GetTransform()), nullptr);
    int warnings = log.Count(LogLevel::Warning);
    EXPECT_EQ(plain->AddComponent<coretest::OneRectSample>(), nullptr);
    EXPECT_EQ(plain->GetComponents<coretest::OneRectSample>().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), warnings + 1);
}

TEST_F(SceneDocumentTest, AnUnreadableDocumentGivesOneErrorLineAndAnEmptyScene) {
    struct Case {
        const char* scene;  // under Scenes/ in the fixtures, or inline text
        const char* text;
        const char* mention;
    };
    const std::vector<Case> cases = {
        {"malformed", nullptr, "Scenes/malformed"},
        {"missing", nullptr, "Scenes/missing"},
        {nullptr, "[1, 2]", "doc.json"},
        {nullptr, R"({"objects": 5})", "doc.json"},
        {nullptr, R"({"things": []})", "doc.json"},
        {nullptr, R"({"objects": [{"name": "A"}, 5]})", "doc.json"},
    };
    for (const Case& c : cases) {
        log.Clear();
        std::unique_ptr<Scene> scene;
        if (c.scene) {
            scene = LoadSceneFromStore(store, c.scene);
        } else {
            auto json = ParseJsonText(c.text, "doc.json");
            ASSERT_TRUE(json);
            scene = SceneDocument::BuildScene(*json, "Test", "doc.json", &store);
        }
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.mention;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.mention)) << c.mention;
        EXPECT_LE(scene->ObjectCount(), 1u) << c.mention;  // the last case keeps its one good object
    }
    for (const char* text : {R"({"objects": [)", R"({"objects": [{"name": "A", "x": 1e600}]})", "\xff"}) {
        auto json = ParseJsonText(text, "cut.json");
        EXPECT_FALSE(json) << text;
        EXPECT_TRUE(json.Error().starts_with("cut.json: malformed JSON")) << text;
    }
}

// Building recurses along the nesting: a document nested too deeply is refused before it can
// overflow the stack, while deep but sensible trees and brackets inside texts are fine.
TEST_F(SceneDocumentTest, ADocumentNestedTooDeeplyIsRefused) {
    auto chain = [](int levels, const std::string& label) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        text += R"({"name": "leaf", "components": [{"type": "FieldSample", "label": ")" + label + "\"}]}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    auto deep = Build(chain(200, std::string(2000, '[')));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->ObjectCount(), 201u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    auto refused = ParseJsonText(chain(100000, "x"), "deep.json");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.Error().starts_with("deep.json: malformed JSON: nested deeper than ")) << refused.Error();
}

// --set Type.field=JSON forces a value on every component of that type as documents load,
// before any callback runs; copies made later keep the run-time value.
TEST_F(SceneDocumentTest, FieldOverridesApplyBeforeTheComponentWakes) {
    OverridesScope overrides({{"FieldSample", "count", 7}, {"FieldSample", "speed", 9.5}, {"Text", "fontSize", 12}});
    Activate(
        R"({"objects": [{"name": "A", "components": [{"type": "FieldSample", "count": 2, "velocity": 1, "label": "x"},
                                                         {"type": "Text", "fontSize": 30}]}]})");
    FieldSample* s = world.Find("A")->GetComponent<FieldSample>();
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->countInAwake, 7);
    EXPECT_FLOAT_EQ(s->speed, 9.5f);
    EXPECT_EQ(s->label, "x");
    EXPECT_FLOAT_EQ(world.Find("A")->GetComponent<Text>()->FontSize(), 12);

    s->count = 3;
    GameObject* copy = world.Instantiate(*world.Find("A"));
    EXPECT_EQ(copy->GetComponent<FieldSample>()->count, 3);
}

// One declaration serves reading and writing: what is written reads back to the same thing
// (up to the last float digit: rotations are written as Euler degrees).
TEST_F(SceneDocumentTest, AWrittenTreeReadsBackUnchanged) {
    std::unique_ptr<Scene> scene = LoadSceneFromStore(store, "fields");
    WriteContext wctx;
    Json first = Json::object();
    first["objects"] = Json::array();
    for (auto& root : scene->Roots()) first["objects"].push_back(SceneDocument::WriteTree(*root, wctx));
    auto again = SceneDocument::BuildScene(first, "Again", "written", &store);
    Json second = Json::object();
    second["objects"] = Json::array();
    for (auto& root : again->Roots()) second["objects"].push_back(SceneDocument::WriteTree(*root, wctx));
    EXPECT_TRUE(NearlyEqual(first, second, 1e-4)) << first.dump() << "\n" << second.dump();
    EXPECT_EQ(first["objects"][0]["components"][1]["target"], "Root/Child");
    EXPECT_EQ(first["objects"][0]["components"][1]["sprite"], "Sprites/dot");
    EXPECT_FALSE(first["objects"][0]["components"][1].contains("frames"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
