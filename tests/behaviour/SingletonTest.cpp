#include "app/common/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/init_scene/Undestroyable.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

using engine::LogLevel;

namespace {

const std::string MORE_THAN_ONE =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

std::string CreatedLine(const std::string& type) {
    return "[Singleton] An instance of " + type + " is needed in the scene, so '(singleton) " + type +
           "' was created with DontDestroyOnLoad.";
}

std::string QuittingLine(const std::string& type) {
    return "[Singleton] Instance '" + type +
           "' already destroyed on application quit. Won't create again - returning "
           "null.";
}

class Conductor : public Singleton<Conductor> {
    SORVANE_COMPONENT(Conductor)
public:
    void Awake() override { awoken = true; }

    int sourcesCount = 3;  // a class default, as a created instance carries it
    bool awoken = false;
};

// Overrides OnApplicationQuit and chains up, as a derived class must.
class Librarian : public Singleton<Librarian> {
    SORVANE_COMPONENT(Librarian)
public:
    void OnApplicationQuit() override {
        Singleton<Librarian>::OnApplicationQuit();
        quitSeen = true;
    }
    bool quitSeen = false;
};

// Reads its own Instance while it is being created.
class SelfReader : public Singleton<SelfReader> {
    SORVANE_COMPONENT(SelfReader)
public:
    void Awake() override { seenInAwake = Instance(); }
    SelfReader* seenInAwake = nullptr;
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() { engine::Log::SetConsoleEnabled(false); }
    ~SingletonTest() override { engine::Log::SetConsoleEnabled(true); }

    template <class T>
    T* Place(const std::string& name, engine::GameObject* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<T>();
    }

    // Replaces the active scene by a new one; `holder` names an object with a Conductor.
    void ChangeScene(std::optional<std::string> holder = std::nullopt) {
        auto scene = std::make_unique<engine::Scene>("Next");
        if (holder) scene->CreateObject(*holder)->AddComponent<Conductor>();
        world.ActivateScene(std::move(scene));
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0 / 60.0);
    }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(SingletonTest, TheOneComponentInTheSceneIsReturnedSilentlyEveryTime) {
    Conductor* placed = Place<Conductor>("Audio");
    EXPECT_EQ(Conductor::Instance(), placed);
    Tick(3);
    EXPECT_EQ(Conductor::Instance(), placed);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(world.Find("(singleton) Conductor"), nullptr);
}

TEST_F(SingletonTest, WithoutAComponentOneIsCreatedOnceAndSurvivesSceneChanges) {
    Conductor* created = Conductor::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Name(), "(singleton) Conductor");
    EXPECT_TRUE(created->awoken) << "the creation step runs while the component is added";
    EXPECT_EQ(created->sourcesCount, 3);
    EXPECT_EQ(created->GetGameObject()->GetScene(), &world.PersistentScene());
    EXPECT_TRUE(log.Contains(LogLevel::Info, CreatedLine("Conductor")));

    ChangeScene();
    Tick();
    EXPECT_EQ(Conductor::Instance(), created);
    EXPECT_EQ(log.Entries().size(), 1u) << "one information line, no more";
}

TEST_F(SingletonTest, TwoComponentsGiveOneErrorAtTheFirstAccessAndOneOfThemFromThenOn) {
    Conductor* first = Place<Conductor>("A");
    Conductor* second = Place<Conductor>("B");
    Conductor* chosen = Conductor::Instance();
    EXPECT_TRUE(chosen == first || chosen == second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, MORE_THAN_ONE));
    EXPECT_EQ(Conductor::Instance(), chosen);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(world.Find("A"), nullptr) << "nothing is destroyed";
    EXPECT_NE(world.Find("B"), nullptr);
}

TEST_F(SingletonTest, AfterItsSceneIsGoneTheNextAccessFindsTheNewSceneOrCreates) {
    Place<Conductor>("Old");
    ASSERT_NE(Conductor::Instance(), nullptr);

    ChangeScene("New");
    Conductor* replacement = Conductor::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->Name(), "New");

    ChangeScene();
    Conductor* created = Conductor::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Name(), "(singleton) Conductor");
    EXPECT_TRUE(log.Contains(LogLevel::Info, CreatedLine("Conductor")));
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsNoneAndIsReplaced) {
    engine::Ref<Conductor> kept = Conductor::Instance();
    world.Destroy(kept->GetGameObject());
    Tick();
    EXPECT_FALSE(kept);
    Conductor* next = Conductor::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(engine::Ref<Conductor>(next).Id(), kept.Id());
    EXPECT_EQ(log.Count(LogLevel::Info), 2);
}

TEST_F(SingletonTest, ComponentsOnInactiveObjectsAreNotFound) {
    Conductor* hidden = Place<Conductor>("Hidden");
    hidden->GetGameObject()->SetActive(false);
    Conductor* found = Conductor::Instance();
    EXPECT_NE(found, hidden);
    EXPECT_EQ(found->Name(), "(singleton) Conductor");
}

TEST_F(SingletonTest, ClassesAreIndependent) {
    Conductor* conductor = Place<Conductor>("Audio");
    Librarian* librarian = Librarian::Instance();
    EXPECT_EQ(Conductor::Instance(), conductor);
    EXPECT_EQ(librarian->Name(), "(singleton) Librarian");
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SingletonTest, AfterTheQuitEveryClassWarnsAndReturnsNone) {
    Place<Conductor>("Audio");
    ASSERT_NE(Conductor::Instance(), nullptr);
    world.NotifyQuit();
    log.Clear();

    EXPECT_EQ(Conductor::Instance(), nullptr);
    EXPECT_EQ(Librarian::Instance(), nullptr) << "a class that never had an instance creates none either";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, QuittingLine("Conductor")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, QuittingLine("Librarian")));
    EXPECT_EQ(world.Find("(singleton) Librarian"), nullptr);
}

TEST_F(SingletonTest, TheComponentsQuitRaisesTheFlagOfItsClassOnly) {
    Librarian* librarian = Librarian::Instance();
    Conductor* conductor = Place<Conductor>("Audio");
    log.Clear();
    // The world itself is not quitting: only the class's own flag speaks.
    librarian->OnApplicationQuit();
    EXPECT_TRUE(librarian->quitSeen);
    EXPECT_EQ(Librarian::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, QuittingLine("Librarian")));
    EXPECT_EQ(Conductor::Instance(), conductor);
}

// A new world starts without a cached instance or a raised flag, and leaves the first
// world's record as it was.
TEST_F(SingletonTest, EachWorldHasItsOwnCacheAndQuitFlag) {
    Librarian::Instance()->OnApplicationQuit();
    ASSERT_EQ(Librarian::Instance(), nullptr);
    {
        engine::World next;
        Librarian* fresh = Librarian::Instance();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->GetGameObject()->GetScene(), &next.PersistentScene());
    }
    EXPECT_EQ(Librarian::Instance(), nullptr) << "the first world is still quitting";
}

TEST_F(SingletonTest, ReadingInstanceDuringItsOwnCreationFindsTheNewComponent) {
    SelfReader* created = SelfReader::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->seenInAwake, created);
    EXPECT_EQ(SelfReader::Instance(), created);
}

TEST_F(SingletonTest, UndestroyableKeepsItsTreeAcrossSceneChanges) {
    engine::GameObject* root = world.CreateObject("Services");
    engine::GameObject* child = world.CreateObject("Sources", root);
    engine::GameObject* transient = world.CreateObject("Transient");
    root->AddComponent<Undestroyable>();
    engine::Ref<engine::GameObject> keptChild(child);
    engine::Ref<engine::GameObject> lost(transient);

    ChangeScene();
    Tick();
    ASSERT_TRUE(keptChild);
    EXPECT_EQ(keptChild->Path(), "Services/Sources");
    EXPECT_EQ(keptChild->GetScene(), &world.PersistentScene());
    EXPECT_FALSE(lost);
}

TEST_F(SingletonTest, UndestroyableInALoadedSceneActsAtItsCreation) {
    auto scene = std::make_unique<engine::Scene>("InitScene");
    engine::GameObject* holder = scene->CreateObject("AudioController");
    holder->AddComponent<Undestroyable>();
    holder->AddComponent<Conductor>();
    world.ActivateScene(std::move(scene));
    Conductor* conductor = Conductor::Instance();
    ASSERT_NE(conductor, nullptr);

    ChangeScene();
    EXPECT_EQ(Conductor::Instance(), conductor);
    EXPECT_EQ(conductor->Name(), "AudioController");
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
