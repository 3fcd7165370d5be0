// Building the piano keyboard: one key per note, white or black by the MIDI number, each black
// key on the white key a semitone above; black keys without a place, numbers that do not
// parse, and a rebuild within one frame.
#include "MainSceneFixture.h"

#include "app/common/Constants.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

using engine::LogLevel;

namespace {

std::vector<Note> NotesOf(const std::vector<std::string>& midiNumbers) {
    std::vector<Note> notes;
    for (const std::string& midi : midiNumbers) {
        Note n;
        n.name = "N" + midi;
        n.midiNumber = midi;
        n.noteVariants = {{"", ""}};
        notes.push_back(n);
    }
    return notes;
}

std::vector<int> Midis(const std::vector<engine::Ref<KeyProperty>>& keys) {
    std::vector<int> out;
    for (const auto& k : keys) out.push_back(k->midiKey);
    return out;
}

// Each black key with the MIDI number of the white key it sits on (-1: none).
std::vector<std::pair<int, int>> Placements(const std::vector<engine::Ref<KeyProperty>>& blacks) {
    std::vector<std::pair<int, int>> out;
    for (const auto& k : blacks) {
        engine::GameObject* parent = k->GetGameObject()->Parent();
        KeyProperty* white = parent ? parent->GetComponent<KeyProperty>() : nullptr;
        out.emplace_back(k->midiKey, white ? white->midiKey : -1);
    }
    return out;
}

class KeyboardGenerationTest : public mainscene::MainSceneFixture {
protected:
    KeyboardGenerationTest() { StartScene(); }
};

TEST_F(KeyboardGenerationTest, TheNotesFrom60To72GiveEightWhiteKeysAndFiveBlackOnesAbove) {
    const KeyboardController& keyboard = Keyboard();
    EXPECT_EQ(Midis(keyboard.WhiteKeys()), (std::vector<int>{60, 62, 64, 65, 67, 69, 71, 72}));
    EXPECT_EQ(Placements(keyboard.BlackKeys()),
              (std::vector<std::pair<int, int>>{{61, 62}, {63, 64}, {66, 67}, {68, 69}, {70, 71}}));
    // The row holds the white keys in note order.
    engine::GameObject& row = Object("Canvas/Piano/Keys");
    ASSERT_EQ(row.ChildCount(), 8u);
    for (size_t i = 0; i < row.ChildCount(); ++i)
        EXPECT_EQ(row.Child(i)->GetComponent<KeyProperty>(), keyboard.WhiteKeys()[i].Get());
    for (const auto& white : keyboard.WhiteKeys()) {
        EXPECT_EQ(white->type, KeyType::White);
        EXPECT_EQ(white->GetTransform()->LocalPosition().z, -7);
        EXPECT_TRUE(white->GetGameObject()->CompareTag("PianoKey"));
    }
    for (const auto& black : keyboard.BlackKeys()) {
        EXPECT_EQ(black->type, KeyType::Black);
        EXPECT_EQ(black->Rect()->AnchoredPosition(), Constants::BLACKKEY_SPAWN_POSITION);
        EXPECT_EQ(black->GetTransform()->LocalPosition().z, -1);
        EXPECT_TRUE(black->GetGameObject()->ActiveSelf());
    }
    // Labels: the note names under the current convention.
    EXPECT_EQ(keyboard.WhiteKeys()[3]->noteName, "F4");
    EXPECT_EQ(keyboard.WhiteKeys()[3]->GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText(), "F4");
    EXPECT_EQ(keyboard.BlackKeys()[0]->GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText(), "C#4");
}

TEST_F(KeyboardGenerationTest, NoteListsPlaceTheirKeysByTheColourRule) {
    struct Case {
        const char* name;
        std::vector<std::string> midis;
        std::vector<int> whites;
        std::vector<std::pair<int, int>> blacks;
        int errors, warnings;
    };
    const Case cases[] = {
        {"ends on a black key",
         {"60", "61", "62", "63", "64", "65", "66", "67", "68", "69", "70"},
         {60, 62, 64, 65, 67, 69},
         {{61, 62}, {63, 64}, {66, 67}, {68, 69}, {70, -1}},
         1,
         0},
        {"starts with a black key", {"61", "62", "63", "64"}, {62, 64}, {{61, 62}, {63, 64}}, 0, 0},
        {"numbers that do not parse", {"60", "6x", "62", "", "63", " 64", "64"}, {60, 62, 64}, {{63, 64}}, 0, 3},
        {"the same white key twice", {"60", "62", "61", "62"}, {60, 62, 62}, {{61, 62}}, 0, 0},
        {"numbers below 12 and below 0",
         {"-1", "0", "1", "2", "3", "4", "11"},
         {-1, 0, 2, 4, 11},
         {{1, 2}, {3, 4}},
         0,
         0},
        {"beyond the first octave", {"12", "13", "14", "22", "23"}, {12, 14, 23}, {{13, 14}, {22, 23}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Keyboard().GenerateKeyboard(NotesOf(c.midis));
        Frame();
        EXPECT_EQ(Midis(Keyboard().WhiteKeys()), c.whites);
        EXPECT_EQ(Placements(Keyboard().BlackKeys()), c.blacks);
        // (The made-up note names have no convention entry: those errors are not counted.)
        int placeErrors = 0;
        for (const auto& e : log.Entries())
            placeErrors += e.level == LogLevel::Error && e.text == "There is no position for black key!";
        EXPECT_EQ(placeErrors, c.errors);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        if (c.name == std::string("the same white key twice")) {
            // On the earlier of the two.
            EXPECT_EQ(Keyboard().BlackKeys()[0]->GetGameObject()->Parent(), Keyboard().WhiteKeys()[1]->GetGameObject());
        }
    }
}

TEST_F(KeyboardGenerationTest, ABlackKeyWithoutPlaceIsNeitherShownNorTouchable) {
    Tap("Canvas/TopBar/BtnPiano");
    Keyboard().GenerateKeyboard(NotesOf({"60", "62", "63"}));
    Frame();
    KeyProperty& orphan = *Keyboard().BlackKeys().front();
    ASSERT_EQ(orphan.midiKey, 63);
    EXPECT_FALSE(orphan.GetGameObject()->ActiveInHierarchy());
    engine::Vec3 centre = orphan.Rect()->TransformPoint(engine::Vec3(orphan.Rect()->GetRect().Center()));
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(world, centre.XY());
    EXPECT_NE(hit, orphan.GetComponent<engine::BoxCollider2D>());
    // Pressed where it would be, nothing selects its note.
    Press("Canvas/Piano/Keys/" + orphan.GetGameObject()->Name());
    Frame();
    EXPECT_FALSE(orphan.IsPressed());
    EXPECT_NE(CurrentNote().name, "N63");
}

TEST_F(KeyboardGenerationTest, ASecondBuildInTheSameFrameLeavesOnlyItsKeysOnceTheFrameEnds) {
    engine::Ref<KeyProperty> first(Keyboard().WhiteKeys().front().Get());
    Keyboard().GenerateKeyboard(NotesOf({"60", "61", "62"}));
    Keyboard().GenerateKeyboard(NotesOf({"64", "65", "66", "67"}));
    EXPECT_EQ(Midis(Keyboard().WhiteKeys()), (std::vector<int>{64, 65, 67}));
    EXPECT_EQ(Midis(Keyboard().BlackKeys()), (std::vector<int>{66}));
    EXPECT_TRUE(first) << "the old keys last until the end of the frame";
    Frame();
    EXPECT_FALSE(first);
    engine::GameObject& row = Object("Canvas/Piano/Keys");
    std::vector<int> rowMidis;
    for (size_t i = 0; i < row.ChildCount(); ++i)
        rowMidis.push_back(row.Child(i)->GetComponent<KeyProperty>()->midiKey);
    EXPECT_EQ(rowMidis, (std::vector<int>{64, 65, 67}));
}

}  // namespace
