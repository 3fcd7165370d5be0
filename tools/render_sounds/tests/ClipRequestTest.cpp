#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/render_sounds/ClipRequest.h"

namespace fs = std::filesystem;

namespace {

std::string Note(const std::string& clip, const std::string& midi) {
    return R"({"noteName": "X", "staffNoteName": "Staff_X", "noteVariants": [], "audioClipName": ")" + clip +
           R"(", "midiNumber": ")" + midi + R"("})";
}

fs::path Document(const std::string& text) {
    fs::path path = fs::temp_directory_path() /
                    ("sorvane_clip_request_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    std::ofstream(path) << text;
    return path;
}

std::string Flutes(const std::string& firstNotes, const std::string& secondNotes) {
    return R"([{"fluteName": "A", "notesList": [)" + firstNotes + R"(]}, {"fluteName": "B", "notesList": [)" +
           secondNotes + "]}]";
}

TEST(ClipRequest, OneRequestPerClipNameWithItsTimbre) {
    auto requests = ReadClipRequests(Document(Flutes(Note("Recorder_F5", "77") + "," + Note("Whistle_D5", "74"),
                                                     Note("Recorder_F5", "77") + "," + Note("Recorder_C4", "60"))));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].name, "Recorder_C4");
    EXPECT_EQ(requests[0].midiNumber, 60);
    EXPECT_EQ(requests[0].program, 74);
    EXPECT_EQ(requests[1].name, "Recorder_F5");
    EXPECT_EQ(requests[2].name, "Whistle_D5");
    EXPECT_EQ(requests[2].program, 72);
}

TEST(ClipRequest, BadDocumentsAreRefusedWithTheirReason) {
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {Flutes(Note("Flute_C5", "72"), ""), "no known timbre"},
        {Flutes(Note("Recorder_C5", "72"), Note("Recorder_C5", "73")), "used with midiNumber 72 and 73"},
        {Flutes(Note("Recorder_C5", "7x"), ""), "not a MIDI note"},
        {Flutes(Note("Recorder_C5", "128"), ""), "not a MIDI note"},
        {R"([{"fluteName": "A", "notesList": {}}])", "[0].notesList: expected a list"},
        {"[{", "malformed JSON"},
    };
    for (const auto& c : cases) {
        try {
            ReadClipRequests(Document(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ReadClipRequests("/nonexistent/flutes_settings.json"), std::runtime_error);
}

}  // namespace
