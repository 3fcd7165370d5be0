// The sorvane command line: what each option sets, and the message for each kind of mistake.
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the arguments by value so it can put the program name in front; each test lists only what
// a user types after it, and Parse({}) becomes a command line of one entry.
engine::Result<AppOptions> Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "sorvane");
    // The array ends at the last argument with no null pointer after it, unlike the argv given to
    // main, so the parser has to stop by the count.
    return AppOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptionsTest, EachOptionSetsItsField) {
    auto o = Parse({"--headless", "--size", "320x480", "--data-dir", "/d", "--assets", "/a", "--scene", "Toggles",
                    "--language", "German", "--script", "-", "--set", "Text.fontSize=20", "--set", "A.b=[1, 2]",
                    "--safe-area", "0,132,0,102"});
    ASSERT_TRUE(o) << o.Error();
    EXPECT_EQ(o->host.mode, engine::HostSettings::Mode::Headless);
    EXPECT_EQ(o->host.width, 320);
    EXPECT_EQ(o->host.height, 480);
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->assetsDir, "/a");
    EXPECT_EQ(o->scene, "Toggles");
    EXPECT_EQ(o->language, "German");
    EXPECT_EQ(o->script, "-");
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(o->overrides.size(), 2u);
    EXPECT_EQ(o->overrides[0].type, "Text");
    EXPECT_EQ(o->overrides[0].field, "fontSize");
    // An override splits at the dot and the equals sign, and the rest is parsed as JSON:
    // "Text.fontSize=20" gives the number 20, not the string "20".
    EXPECT_EQ(o->overrides[0].value, engine::Json(20));
    EXPECT_EQ(o->overrides[1].value, engine::Json::parse("[1, 2]"));
    // The order is left, top, right, bottom, so "0,132,0,102" gives top 132 and bottom 102; the
    // two sides not named here keep their defaults and must match the parsed zeros.
    EXPECT_EQ(o->host.safeArea, (engine::Platform::Insets{.top = 132, .bottom = 102}));

    auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->host.mode, engine::HostSettings::Mode::Window);
    // Zero can stand for "not given" because --size accepts nothing below 16.
    EXPECT_EQ(defaults->host.width, 0) << "the mode's default";
    EXPECT_TRUE(Parse({"--offscreen"})->host.mode == engine::HostSettings::Mode::Offscreen);
    EXPECT_TRUE(Parse({"-h"})->help);
    EXPECT_TRUE(Parse({"--version"})->version);
    EXPECT_FALSE(defaults->exportChart);
}

TEST(AppOptionsTest, ChartExportAndTheFileHeardInsteadOfTheMicrophone) {
    auto o = Parse({"--export-chart", "TenorBaroque", "--format", "svg", "--paper", "letter", "--out", "/t/c.svg",
                    "--mic-file", "/t/a.wav"});
    ASSERT_TRUE(o) << o.Error();
    // Checks that the export request is present before its fields are read; without --export-chart
    // it stays empty.
    ASSERT_TRUE(o->exportChart);
    EXPECT_EQ(o->exportChart->instrument, "TenorBaroque");
    EXPECT_EQ(o->exportChart->format, "svg");
    EXPECT_EQ(o->exportChart->paper, "letter");
    EXPECT_EQ(o->exportChart->out, "/t/c.svg");
    EXPECT_EQ(o->micFile, "/t/a.wav");
    // Only the instrument and --out are required; format and paper fall back to the values checked
    // below.
    auto defaults = Parse({"--export-chart", "TenorBaroque", "--out", "c.pdf"});
    ASSERT_TRUE(defaults) << defaults.Error();
    EXPECT_EQ(defaults->exportChart->format, "pdf");
    EXPECT_EQ(defaults->exportChart->paper, "a4");
}

TEST(AppOptionsTest, AMistakeIsNamed) {
    // Each row is a whole command line with its exact message. Sizes 15 and 16385 lie one step
    // outside the accepted range. The bad texts differ in kind: bytes that never occur in UTF-8, a
    // lead byte cut off from its continuation, and an encoded surrogate. A missing --out can be
    // reported only once all arguments are read, since it may come last.
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--size"}, "--size needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless", "--set"}, "--set needs a value"},
        {{"--size", "320"}, "--size needs WxH in pixels (16 to 16384), got '320'"},
        {{"--size", "15x480"}, "--size needs WxH in pixels (16 to 16384), got '15x480'"},
        {{"--size", "320x16385"}, "--size needs WxH in pixels (16 to 16384), got '320x16385'"},
        {{"--set", "Text.fontSize"}, "--set needs Type.field=JSON, got 'Text.fontSize'"},
        {{"--set", ".fontSize=2"}, "--set needs Type.field=JSON, got '.fontSize=2'"},
        {{"--set", "Text.=2"}, "--set needs Type.field=JSON, got 'Text.=2'"},
        {{"--safe-area", "0,132,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096), got '0,132,0'"},
        {{"--safe-area", "0,-1,0,0"}, "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096), got '0,-1,0,0'"},
        {{"--safe-area", "0,5000,0,0"},
         "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096), got '0,5000,0,0'"},
        {{"--safe-area", "1,2,3,4,5"},
         "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096), got '1,2,3,4,5'"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--script", ""}, "--script needs a value, not an empty one"},
        {{"--language", "\xff\xfe"}, "--language needs UTF-8 text"},
        {{"--scene", "Main\xc3"}, "--scene needs UTF-8 text"},
        {{"--set", "Text.fontSize=\"\xed\xa0\x80\""}, "--set needs UTF-8 text"},
        {{"--mic-file"}, "--mic-file needs a value"},
        {{"--out", "c.pdf"}, "--format, --paper and --out go with --export-chart INSTRUMENT"},
        {{"--export-chart", "AltoBaroque"}, "--export-chart needs --out FILE"},
        {{"--export-chart", "AltoBaroque", "--out", "c", "--format", "jpg"},
         "--format must be pdf, svg or png, got 'jpg'"},
        {{"--export-chart", "AltoBaroque", "--out", "c", "--paper", "a3"}, "--paper must be a4 or letter, got 'a3'"},
    };
    for (const auto& c : cases) {
        auto o = Parse(c.args);
        // A failed assertion ends the loop at that row, so the expected message is printed to tell
        // which one it was.
        ASSERT_FALSE(o) << c.message;
        EXPECT_EQ(o.Error(), c.message);
    }
    auto badJson = Parse({"--set", "Text.fontSize={"});
    ASSERT_FALSE(badJson);
    // The byte is counted within the JSON value, not the argument: "{" is byte 1 and the input
    // ends at byte 2. Only the start of the message is compared.
    EXPECT_TRUE(badJson.Error().starts_with("--set Text.fontSize: malformed JSON at byte 2: ")) << badJson.Error();
    // Nesting is bounded before the value is copied (recursively) into every component; the
    // deepest a command line holds (65,000 levels) is refused before it is parsed at all.
    for (size_t depth : {1000, 65000}) {
        // A depth of 1000 makes 2,000 bytes of brackets, short enough to reach the nesting check;
        // 65000 makes 130,000, so the length limit answers first.
        std::string deep = "Text.fontSize=" + std::string(depth, '[') + std::string(depth, ']');
        auto tooDeep = Parse({"--set", deep.c_str()});
        ASSERT_FALSE(tooDeep);
        EXPECT_EQ(tooDeep.Error(), depth == 1000 ? "--set Text.fontSize: malformed JSON: nested deeper than 512 levels"
                                                 : "--set: the value is longer than 65536 bytes");
    }
    // Well-formed and not nested, so length alone can refuse it: the quotes already take the value
    // past the limit.
    std::string huge = "Text.text=\"" + std::string(AppOptions::MAX_VALUE_BYTES, 'a') + "\"";
    EXPECT_EQ(Parse({"--set", huge.c_str()}).Error(), "--set: the value is longer than 65536 bytes");
}

}  // namespace
