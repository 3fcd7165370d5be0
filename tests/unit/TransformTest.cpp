#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

constexpr float EPS = 1e-4f;

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = EPS) {
    if ((actual - expected).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation: both turn each axis to the same place.
::testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolerance = EPS) {
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        if (auto r = Near(actual * axis, expected * axis, tolerance); !r) return r;
    return ::testing::AssertionSuccess();
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() { engine::Log::SetConsoleEnabled(false); }
    ~TransformTest() override { engine::Log::SetConsoleEnabled(true); }

    Transform* Make(const std::string& name, Transform* parent = nullptr, Vec3 position = {}, Vec3 euler = {},
                    Vec3 scale = {1, 1, 1}) {
        GameObject* o = world.CreateObject(name, parent ? parent->GetGameObject() : nullptr);
        Transform* t = o->GetTransform();
        t->SetLocalPosition(position);
        t->SetLocalEulerAngles(euler);
        t->SetLocalScale(scale);
        return t;
    }

    std::vector<std::string> ChildNames(Transform* parent) {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent->ChildCount(); ++i) names.push_back(parent->GetChild(i)->Name());
        return names;
    }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vec3 euler, point, rotated;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // Z first turns x into y, X then turns y into z; X first would leave x alone.
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // X turns y into z, then Y turns z into x.
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.point, c.rotated));
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripIntoTheRangeFrom0To360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},     {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 450}, {0, 270, 90}},
        {{45, 200, 300}, {45, 200, 300}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        Transform* t = Make("T");
        t->SetLocalEulerAngles(c.in);
        EXPECT_TRUE(Near(t->LocalEulerAngles(), c.out));
    }
    // At X = 90 only the sum of the Y and Z turns is defined: the rotation survives, within
    // what single precision leaves of an arcsine next to 1 (about 0.03 degrees).
    Quat locked = Quat::Euler(90, 30, 20);
    EXPECT_TRUE(SameRotation(Quat::Euler(locked.EulerAngles()), locked, 2e-3f));
    EXPECT_NEAR(locked.EulerAngles().x, 90, 0.05f);
}

TEST_F(TransformTest, WorldPlacementComposesThroughTheParentChain) {
    // Root: at (10, 0, 0), turned 90° about Z, scaled 2. Middle: at (1, 0, 0) in the root,
    // turned 90° about X. Leaf: at (0, 1, 0) in the middle, scaled (1, 2, 3).
    Transform* root = Make("Root", nullptr, {10, 0, 0}, {0, 0, 90}, {2, 2, 2});
    Transform* middle = Make("Middle", root, {1, 0, 0}, {90, 0, 0});
    Transform* leaf = Make("Leaf", middle, {0, 1, 0}, {}, {1, 2, 3});

    // Middle: (1, 0, 0) → turned to (0, 1, 0) → scaled (0, 2, 0) → (10, 2, 0).
    EXPECT_TRUE(Near(middle->Position(), {10, 2, 0}));
    // Leaf: (0, 1, 0) → X90 gives (0, 0, 1), plus the middle's (1, 0, 0) → scaled (2, 0, 2) →
    // Z90 gives (0, 2, 2) → (10, 2, 2).
    EXPECT_TRUE(Near(leaf->Position(), {10, 2, 2}));
    EXPECT_TRUE(SameRotation(leaf->Rotation(), Quat::Euler(0, 0, 90) * Quat::Euler(90, 0, 0)));
    EXPECT_TRUE(Near(leaf->LossyScale(), {2, 4, 6}));
    // The leaf's own x axis ends up along the world's y axis, twice as long.
    EXPECT_TRUE(Near(leaf->TransformPoint({1, 0, 0}) - leaf->Position(), {0, 2, 0}));
    EXPECT_TRUE(Near(leaf->InverseTransformPoint(leaf->TransformPoint({3, -1, 2})), {3, -1, 2}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentGivesTheMatchingLocalOnes) {
    Transform* parent = Make("Parent", nullptr, {5, 5, 0}, {0, 0, 90}, {2, 2, 2});
    Transform* child = Make("Child", parent);
    child->SetPosition({5, 9, 0});  // 4 up in the world = 2 along the parent's turned x axis
    EXPECT_TRUE(Near(child->LocalPosition(), {2, 0, 0}));
    EXPECT_TRUE(Near(child->Position(), {5, 9, 0}));

    child->SetRotation(Quat::Euler(0, 0, 30));
    EXPECT_TRUE(Near(child->LocalEulerAngles(), {0, 0, 300}));
    EXPECT_TRUE(SameRotation(child->Rotation(), Quat::Euler(0, 0, 30)));
    child->SetEulerAngles({0, 0, 180});
    EXPECT_TRUE(Near(child->LocalEulerAngles(), {0, 0, 90}));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Transform* parent = Make("Parent", nullptr, {0, 10, 0}, {0, 0, 90}, {2, 2, 2});
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keeping the world placement" : "keeping the local placement");
        Transform* moved = Make("Moved", nullptr, {4, 0, 0}, {0, 0, 45}, {2, 4, 6});
        moved->SetParent(parent, keepWorld);
        EXPECT_EQ(moved->Parent(), parent);
        if (keepWorld) {
            EXPECT_TRUE(Near(moved->Position(), {4, 0, 0}));
            EXPECT_TRUE(SameRotation(moved->Rotation(), Quat::Euler(0, 0, 45)));
            EXPECT_TRUE(Near(moved->LossyScale(), {2, 4, 6}));
            EXPECT_TRUE(Near(moved->LocalPosition(), {-5, -2, 0}));
            EXPECT_TRUE(Near(moved->LocalScale(), {1, 2, 3}));
        } else {
            EXPECT_TRUE(Near(moved->LocalPosition(), {4, 0, 0}));
            EXPECT_TRUE(Near(moved->LocalScale(), {2, 4, 6}));
            EXPECT_TRUE(Near(moved->Position(), {0, 18, 0}));
            EXPECT_TRUE(SameRotation(moved->Rotation(), Quat::Euler(0, 0, 135)));
        }
        // Back to a root: with the world placement kept the world values do not change.
        Vec3 before = moved->Position();
        moved->SetParent(nullptr, true);
        EXPECT_EQ(moved->Parent(), nullptr);
        EXPECT_TRUE(Near(moved->Position(), before));
        EXPECT_TRUE(Near(moved->LocalPosition(), before));
    }
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TransformTest, SiblingIndexOrdersTheChildren) {
    Transform* parent = Make("Parent");
    Transform* a = Make("A", parent);
    Transform* b = Make("B", parent);
    Transform* c = Make("C", parent);
    EXPECT_EQ(c->SiblingIndex(), 2u);

    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
    a->SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "A"}));
    c->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "C", "A"}));
    b->SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(b->SiblingIndex(), 2u);

    // A new child goes last; a re-parented one too.
    Transform* d = Make("D");
    d->SetParent(parent);
    EXPECT_EQ(d->SiblingIndex(), 3u);

    // Roots are ordered within their scene.
    Transform* root2 = Make("Root2");
    EXPECT_EQ(parent->SiblingIndex(), 0u);
    EXPECT_EQ(root2->SiblingIndex(), 1u);
    root2->SetAsFirstSibling();
    EXPECT_EQ(root2->SiblingIndex(), 0u);
    EXPECT_EQ(parent->SiblingIndex(), 1u);
}

}  // namespace
