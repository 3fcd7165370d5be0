// Drawing draw lists with the SDL renderer on the offscreen video driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "PictureCompare.h"
#include "SdlTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlFontSet.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Texture;
using picturetest::MismatchShare;
using picturetest::ReadPng;
using sdltest::Box;
using sdltest::LitPixels;
using sdltest::TextBox;

namespace {

const std::filesystem::path FIXTURES = std::filesystem::path(SORVANE_FIXTURES) / "render";
constexpr int SIDE = 96;

// A 4 x 4 texture of red and blue squares.
std::shared_ptr<engine::Sprite> Checker() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool red = (x / 2 + y / 2) % 2 == 0;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(red ? 230 : 20), 20,
                                     static_cast<std::uint8_t>(red ? 20 : 230), 255});
        }
    auto texture = std::make_shared<const Texture>(4, 4, std::move(rgba));
    return std::make_shared<engine::Sprite>(texture, engine::Vec2{0, 0}, engine::Vec2{4, 4}, engine::Vec2{0.5f, 0.5f},
                                            100.0f);
}

DrawCommand Rotated(DrawCommand c, float degrees) {
    engine::Vec2 centre = (c.corners[0] + c.corners[2]) * 0.5f;
    float a = degrees * 3.14159265f / 180.0f;
    for (auto& p : c.corners) {
        engine::Vec2 d = p - centre;
        p = centre + engine::Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
    return c;
}

// Every kind of command but text, whose glyphs depend on the installed font versions.
DrawList ReferenceList() {
    DrawList list;
    list.width = list.height = SIDE;
    list.clearColor = {0.1f, 0.1f, 0.15f, 1};
    list.commands.push_back(Box(DrawCommand::Kind::Rect, 4, 4, 40, 20, {0.9f, 0.1f, 0.1f, 1}));
    list.commands.push_back(Rotated(Box(DrawCommand::Kind::Rect, 60, 4, 22, 22, {0.1f, 0.9f, 0.2f, 0.5f}), 30));
    DrawCommand checker = Box(DrawCommand::Kind::Sprite, 4, 30, 32, 32);
    checker.sprite = Checker();
    list.commands.push_back(checker);
    DrawCommand badge = Box(DrawCommand::Kind::Sprite, 40, 28, 52, 36);
    badge.sprite = std::make_shared<engine::Sprite>(FIXTURES / "badge.svg");
    badge.preserveAspect = true;
    list.commands.push_back(badge);
    DrawCommand tinted = Rotated(Box(DrawCommand::Kind::Sprite, 20, 50, 24, 12, {1, 1, 1, 0.6f}), -20);
    tinted.sprite = badge.sprite;
    list.commands.push_back(tinted);
    DrawCommand triangle;
    triangle.kind = DrawCommand::Kind::Triangles;
    triangle.vertices = {{{4, 92}, {1, 0, 0, 1}, {}}, {{44, 92}, {0, 1, 0, 1}, {}}, {{24, 68}, {0, 0, 1, 1}, {}}};
    list.commands.push_back(triangle);
    DrawCommand clipped = Box(DrawCommand::Kind::Rect, 50, 66, 60, 40, {1, 0.85f, 0, 1});
    clipped.clip[0] = 50, clipped.clip[1] = 70, clipped.clip[2] = 30, clipped.clip[3] = 20;
    list.commands.push_back(clipped);
    return list;
}

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override { platform = sdltest::OffscreenPlatform(SIDE, SIDE); }

    Texture Draw(std::vector<DrawCommand> commands, int width = SIDE, int height = SIDE) {
        DrawList list;
        list.width = width;
        list.height = height;
        list.commands = std::move(commands);
        return sdltest::Render(*platform, std::move(list));
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(SdlRenderTest, ScreenshotMatchesTheExpectedImage) {
    const auto expectedFile = FIXTURES / "reference_list.png";
    const auto shot = std::filesystem::path(testing::TempDir()) / "sorvane_reference_list.png";
    platform->Show(ReferenceList());
    ASSERT_TRUE(platform->CaptureScreenshot(shot.string()));
    if (std::getenv("SORVANE_UPDATE_RENDER_FIXTURES")) {
        std::filesystem::copy_file(shot, expectedFile, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << expectedFile;
    }
    auto actual = ReadPng(shot);
    auto expected = ReadPng(expectedFile);
    ASSERT_TRUE(actual && expected);
    ASSERT_EQ(actual->Width(), expected->Width());
    ASSERT_EQ(actual->Height(), expected->Height());
    EXPECT_LE(MismatchShare(*actual, *expected, 24), 0.01) << "actual image: " << shot;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SdlRenderTest, ColoursOpacityAndClipping) {
    DrawCommand half = Box(DrawCommand::Kind::Rect, 0, 0, 40, 40, {1, 1, 1, 0.5f});
    DrawCommand clipped = Box(DrawCommand::Kind::Rect, 50, 0, 40, 40, {0, 1, 0, 1});
    clipped.clip[0] = 60, clipped.clip[1] = 10, clipped.clip[2] = 10, clipped.clip[3] = 10;
    DrawCommand emptyClip = Box(DrawCommand::Kind::Rect, 0, 50, 40, 40, {0, 0, 1, 1});
    emptyClip.clip[0] = 0, emptyClip.clip[1] = 50, emptyClip.clip[2] = 0, emptyClip.clip[3] = 0;
    Texture image = Draw({half, clipped, emptyClip});
    EXPECT_NEAR(image.PixelAt(20, 20)[0], 128, 2);  // white at half opacity over black
    EXPECT_EQ(image.PixelAt(65, 15)[1], 255);       // inside the clip
    EXPECT_EQ(image.PixelAt(55, 5)[1], 0);          // outside it
    EXPECT_EQ(image.PixelAt(20, 70)[2], 0);         // an empty clip shows nothing
}

TEST_F(SdlRenderTest, PreserveAspectFitsTheSpriteInsideItsBox) {
    // The badge is twice as wide as high: in a square box it fills a centred band.
    DrawCommand badge = Box(DrawCommand::Kind::Sprite, 8, 8, 80, 80);
    badge.sprite = std::make_shared<engine::Sprite>(FIXTURES / "badge.svg");
    badge.preserveAspect = true;
    auto lit = LitPixels(Draw({badge}), 20);
    EXPECT_NEAR(lit.left, 8, 1);
    EXPECT_NEAR(lit.right, 87, 1);
    EXPECT_NEAR(lit.top, 28, 1);
    EXPECT_NEAR(lit.bottom, 67, 1);
}

TEST_F(SdlRenderTest, ASpriteRectShowsOnlyThatPartOfThePicture) {
    // The checker's top-right quarter is blue; the badge's left half holds the white circle.
    auto quarter = Checker();
    quarter = std::make_shared<engine::Sprite>(quarter->GetTexture(), engine::Vec2{2, 0}, engine::Vec2{2, 2},
                                               engine::Vec2{0.5f, 0.5f}, 100.0f);
    auto half = std::make_shared<engine::Sprite>(FIXTURES / "badge.svg");
    half->SetRectSize({20, 20});
    DrawCommand a = Box(DrawCommand::Kind::Sprite, 0, 0, 40, 40);
    a.sprite = quarter;
    DrawCommand b = Box(DrawCommand::Kind::Sprite, 48, 0, 40, 40);
    b.sprite = half;
    Texture image = Draw({a, b});
    auto blue = image.PixelAt(20, 20);
    EXPECT_LT(blue[0], 40);
    EXPECT_GT(blue[2], 200);
    auto white = image.PixelAt(48 + 20, 20);  // the circle's centre, the half scaled to 40 x 40
    EXPECT_GT(white[0], 230);
    EXPECT_GT(white[2], 230);
}

TEST_F(SdlRenderTest, SpriteTexturesAreCachedPerSpriteAndSize) {
    auto svg = std::make_shared<engine::Sprite>(FIXTURES / "badge.svg");
    auto checker = Checker();
    auto commands = [&](float svgWidth) {
        DrawCommand a = Box(DrawCommand::Kind::Sprite, 0, 0, svgWidth, svgWidth / 2);
        a.sprite = svg;
        DrawCommand b = Box(DrawCommand::Kind::Sprite, 0, 50, 20, 20);
        b.sprite = checker;
        DrawCommand c = Box(DrawCommand::Kind::Sprite, 30, 50, 40, 40);  // another size: same upload
        c.sprite = checker;
        return std::vector<DrawCommand>{a, b, c};
    };
    auto& cache = platform->Renderer().Sprites();
    Draw(commands(40));
    EXPECT_EQ(cache.TexturesMade(), 2u);
    Draw(commands(40));
    EXPECT_EQ(cache.TexturesMade(), 2u);  // nothing new for the same sizes
    Draw(commands(80));
    EXPECT_EQ(cache.TexturesMade(), 3u);  // the SVG again, sharp at its new size
    checker.reset();
    svg.reset();
    Draw({});
    EXPECT_EQ(cache.TextureCount(), 0u);  // released with their sprites
}

TEST_F(SdlRenderTest, GoingStillReleasesTheTexturesTheLastPictureDidNotDraw) {
    auto svg = std::make_shared<engine::Sprite>(FIXTURES / "badge.svg");
    auto checker = Checker();
    auto picture = [&](float svgWidth, bool withChecker, const char* text) {
        DrawCommand a = Box(DrawCommand::Kind::Sprite, 0, 0, svgWidth, svgWidth / 2);
        a.sprite = svg;
        std::vector<DrawCommand> commands{a, TextBox(text, 0, 60, 40, 30, 20)};
        if (withChecker) {
            DrawCommand b = Box(DrawCommand::Kind::Sprite, 50, 50, 20, 20);
            b.sprite = checker;
            commands.push_back(b);
        }
        return commands;
    };
    auto& renderer = platform->Renderer();
    Draw(picture(40, true, "A"));
    Draw(picture(80, false, "B"));  // the checker, "A" and the SVG at 40 px no longer shown
    const uint64_t made = renderer.Sprites().TexturesMade();
    renderer.ReleaseUnseenTextures();
    EXPECT_EQ(renderer.Sprites().TextureCount(), 1u);
    EXPECT_EQ(renderer.Texts().TextureCount(), 1u);
    Draw(picture(80, false, "B"));
    EXPECT_EQ(renderer.Sprites().TexturesMade(), made) << "what the picture shows is kept";
    Draw(picture(40, true, "A"));
    EXPECT_EQ(renderer.Sprites().TexturesMade(), made + 2);
    EXPECT_EQ(renderer.Texts().TextureCount(), 2u);
}

// A picture that changes along one axis only is kept as one line of pixels and stretched when
// drawn: the pixels are those of the whole picture rasterised (the same gradient with a mark
// in its corner is kept whole), and any other picture keeps its size.
TEST_F(SdlRenderTest, APictureThatChangesAlongOneAxisIsKeptAsOneLine) {
    struct Case {
        const char* file;
        int textureWidth;
        int textureHeight;
    };
    const Case cases[] = {
        {"gradient_down.svg", 1, 80}, {"gradient_across.svg", 60, 1}, {"gradient_down_marked.svg", 60, 80}};
    std::vector<Texture> drawn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto sprite = std::make_shared<engine::Sprite>(FIXTURES / c.file);
        DrawCommand command = Box(DrawCommand::Kind::Sprite, 10, 8, 60, 80);
        command.sprite = sprite;
        drawn.push_back(Draw({command}));
        auto image = platform->Renderer().Sprites().Get(sprite, 60, 80);
        ASSERT_TRUE(image);
        int w = 0, h = 0;
        SDL_QueryTexture(image->texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.textureWidth);
        EXPECT_EQ(h, c.textureHeight);
    }
    const Texture& down = drawn[0];
    const Texture& whole = drawn[2];
    EXPECT_LT(down.PixelAt(40, 9)[0], 60);  // dark at the top, light at the bottom
    EXPECT_GT(down.PixelAt(40, 86)[0], 200);
    int differing = 0;
    for (int y = 8; y < 88; ++y)
        for (int x = 16; x < 70; ++x) {  // right of the mark
            auto a = down.PixelAt(x, y);
            auto b = whole.PixelAt(x, y);
            differing += !std::equal(a.begin(), a.end(), b.begin());
        }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(drawn[1].PixelAt(11, 40)[0], 60);  // dark at the left, light at the right
    EXPECT_GT(drawn[1].PixelAt(68, 40)[0], 200);
}

// A list's new pictures are rasterised together, on several threads, before it is drawn: the
// same pixels as rasterised one by one, and each once.
TEST_F(SdlRenderTest, PicturesRasterisedTogetherMatchThoseRasterisedOneByOne) {
    auto badge = std::make_shared<engine::Sprite>(FIXTURES / "badge.svg");
    std::vector<DrawCommand> commands;
    for (int i = 0; i < 6; ++i) {
        DrawCommand c = Box(DrawCommand::Kind::Sprite, 4.0f + 15 * i, 10, 10.0f + 2 * i, 8.0f + 3 * i);
        c.sprite = badge;
        commands.push_back(c);
    }
    Texture together = Draw(commands);
    EXPECT_EQ(platform->Renderer().Sprites().TexturesMade(), commands.size());

    auto alone = sdltest::OffscreenPlatform(SIDE, SIDE);
    for (size_t n = 1; n <= commands.size(); ++n) {  // one new picture per frame
        DrawList list;
        list.width = list.height = SIDE;
        list.commands.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(n));
        sdltest::Render(*alone, list);
    }
    DrawList whole;
    whole.width = whole.height = SIDE;
    whole.commands = commands;
    Texture oneByOne = sdltest::Render(*alone, whole);
    EXPECT_EQ(alone->Renderer().Sprites().TexturesMade(), commands.size());
    EXPECT_EQ(MismatchShare(together, oneByOne, 0), 0.0);
}

TEST_F(SdlRenderTest, AMissingPictureIsWarnedAboutOnce) {
    DrawCommand c = Box(DrawCommand::Kind::Sprite, 0, 0, 20, 20);
    c.sprite = std::make_shared<engine::Sprite>(FIXTURES / "no_such_picture.svg");
    Draw({c});
    Draw({c});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "no_such_picture.svg"));
}

// --- Text ---

class SdlTextTest : public SdlRenderTest {
protected:
    Texture DrawText(DrawCommand text, int width = SIDE, int height = SIDE) {
        return Draw({std::move(text)}, width, height);
    }
};

// A character no installed font has: drawn as the first font's missing-glyph box.
constexpr const char* MISSING = "\xF4\x8F\xBF\xBD";  // U+10FFFD

struct GlyphCase {
    const char* name;
    const char* text;
    char32_t character;
    const char* family;  // the family expected to draw it; null: any that has it
};

class SdlGlyphTest : public SdlTextTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(SdlGlyphTest, TheFallbackChainDrawsEveryScript) {
    const GlyphCase& c = GetParam();
    engine::SdlFontSet fonts;
    ASSERT_TRUE(fonts.Available());
    ASSERT_EQ(fonts.Count(), 3) << "Inter, DejaVu Sans and Noto Sans CJK should all be installed";
    int font = fonts.FontFor(c.character);
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Font(font, 20, false), c.character))
        << "chosen: " << fonts.FamilyName(font);
    if (c.family) {
        EXPECT_EQ(fonts.FamilyName(font), c.family);
    }

    Texture glyph = DrawText(TextBox(c.text, 0, 0, SIDE, SIDE, 48));
    Texture missing = DrawText(TextBox(MISSING, 0, 0, SIDE, SIDE, 48));
    EXPECT_GT(LitPixels(glyph).count, 40);
    EXPECT_GT(MismatchShare(glyph, missing, 64), 0.01) << "drawn as the missing-glyph box";
}

INSTANTIATE_TEST_SUITE_P(Scripts, SdlGlyphTest,
                         ::testing::Values(GlyphCase{"sharp", "♯", U'♯', nullptr},
                                           GlyphCase{"flat", "♭", U'♭', nullptr},
                                           GlyphCase{"cyrillic", "Ж", U'Ж', nullptr},
                                           GlyphCase{"chinese", "音", U'音', "Noto Sans CJK SC"},
                                           GlyphCase{"latin", "G", U'G', "Inter"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlFontSetTest, MissingFamiliesAreLeftOutWithAClearErrorWhenNoneIsFound) {
    engine::LogCapture log;
    // fc-match answers such a name with some other installed family, which must not count.
    std::vector<engine::FontLocator::Family> chain = {
        {"Sorvane Missing Sans", {"/nonexistent/Missing.ttf", 0}, {"/nonexistent/Missing-Bold.ttf", 0}}};
    engine::SdlFontSet none(chain);
    EXPECT_FALSE(none.Available());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "No text font found"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "fonts-dejavu-core"));

    chain.push_back(engine::FontLocator::DefaultChain()[1]);
    engine::SdlFontSet some(chain);
    ASSERT_EQ(some.Count(), 1);
    EXPECT_EQ(some.FamilyName(0), "DejaVu Sans");
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "Sorvane Missing Sans"));
}

TEST_F(SdlTextTest, AlignmentPlacesTheTextInItsBox) {
    // Box 8..88 on both axes; a small glyph lands at the named side or the centre.
    for (int alignment = 0; alignment < 9; ++alignment) {
        SCOPED_TRACE("alignment " + std::to_string(alignment));
        auto lit = LitPixels(DrawText(TextBox("H", 8, 8, 80, 80, 20, alignment)));
        ASSERT_GT(lit.count, 0);
        int column = alignment % 3, row = alignment / 3;
        if (column == 0) {
            EXPECT_LT(lit.left, 14);
        }
        if (column == 1) {
            EXPECT_NEAR(lit.CenterX(), 48, 3);
        }
        if (column == 2) {
            EXPECT_GT(lit.right, 81);
        }
        if (row == 0) {
            EXPECT_LT(lit.top, 20);
        }
        if (row == 1) {
            EXPECT_NEAR(lit.CenterY(), 48, 4);
        }
        if (row == 2) {
            EXPECT_GT(lit.bottom, 72);
        }
    }
}

TEST_F(SdlTextTest, WrappingKeepsLinesInsideTheBox) {
    const char* words = "one two three four five";
    DrawCommand wrapped = TextBox(words, 20, 0, 56, SIDE, 16);
    auto lines = LitPixels(DrawText(wrapped));
    EXPECT_GE(lines.left, 19);  // glyph ink may reach a pixel past its advance
    EXPECT_LE(lines.right, 77);
    EXPECT_GT(lines.bottom - lines.top, 3 * 16);  // several lines

    DrawCommand oneLine = wrapped;
    oneLine.wrap = false;
    auto line = LitPixels(DrawText(oneLine));
    EXPECT_LT(line.bottom - line.top, 24);
    EXPECT_LT(line.left, 20);  // wider than the box, centred on it
    EXPECT_GT(line.right, 76);
}

// A best-fit text that would pass its box is drawn smaller, within it; one that fits keeps its
// size.
TEST_F(SdlTextTest, BestFitShrinksATextThatWouldNotFitItsBox) {
    DrawCommand wide = TextBox("Sopranblockflöte (barock)", 8, 30, 80, 36, 24, 3);
    wide.wrap = false;
    auto overflowing = LitPixels(DrawText(wide));
    EXPECT_GE(overflowing.right, 95) << "the test text must be too wide at its size";

    wide.shrinkToFit = true;
    auto fitted = LitPixels(DrawText(wide));
    EXPECT_GE(fitted.left, 7);
    EXPECT_LE(fitted.right, 88);
    EXPECT_LT(fitted.bottom - fitted.top, overflowing.bottom - overflowing.top) << "drawn smaller";

    DrawCommand shortText = TextBox("Alt", 8, 30, 80, 36, 24, 3);
    auto normal = LitPixels(DrawText(shortText));
    shortText.shrinkToFit = true;
    auto same = LitPixels(DrawText(shortText));
    EXPECT_EQ(same.right, normal.right);
    EXPECT_EQ(same.count, normal.count);

    // A wrapping text shrinks until its lines fit the height as well.
    DrawCommand tall = TextBox("one two three four five six", 8, 30, 80, 30, 20);
    tall.shrinkToFit = true;
    auto lines = LitPixels(DrawText(tall));
    EXPECT_GE(lines.top, 29);
    EXPECT_LE(lines.bottom, 61);

    // ...and its widest word is drawn smaller rather than broken in two.
    DrawCommand twoWords = TextBox("Hole Lochnummern", 0, 0, SIDE, SIDE, 20);
    twoWords.bold = twoWords.shrinkToFit = true;
    auto wrapped = LitPixels(DrawText(twoWords));
    EXPECT_LT(wrapped.right, SIDE);
    auto oneLine = LitPixels(DrawText(TextBox("Hole", 0, 0, SIDE, SIDE, 20)));
    EXPECT_GT(wrapped.bottom - wrapped.top, (oneLine.bottom - oneLine.top) * 3 / 2) << "two lines";
    EXPECT_LT(wrapped.bottom - wrapped.top, (oneLine.bottom - oneLine.top) * 3) << "not three";
}

TEST_F(SdlTextTest, BoldColourOpacityAndTheCache) {
    DrawCommand regular = TextBox("Bold", 0, 0, SIDE, SIDE / 2, 28);
    DrawCommand bold = regular;
    bold.bold = true;
    EXPECT_GT(LitPixels(DrawText(bold)).count, LitPixels(DrawText(regular)).count * 11 / 10);

    DrawCommand red = regular;
    red.color = {1, 0, 0, 1};
    DrawCommand fadedRed = red;  // the same texture, drawn at half opacity
    fadedRed.color.a = 0.5f;
    for (auto* corner : {&fadedRed.corners[0], &fadedRed.corners[1], &fadedRed.corners[2], &fadedRed.corners[3]})
        corner->y += SIDE / 2.0f;
    auto& texts = platform->Renderer().Texts();
    size_t before = texts.TextureCount();
    Texture image = Draw({red, fadedRed});
    EXPECT_EQ(texts.TextureCount(), before + 1);
    Draw({red, fadedRed});
    EXPECT_EQ(texts.TextureCount(), before + 1);  // drawn again from the cache

    int strongestTop = 0, strongestBottom = 0, notRed = 0;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            auto p = image.PixelAt(x, y);
            if (p[1] + p[2] > 2) ++notRed;
            int& strongest = y < SIDE / 2 ? strongestTop : strongestBottom;
            strongest = std::max(strongest, int(p[0]));
        }
    EXPECT_EQ(notRed, 0) << "red glyphs over black only";
    EXPECT_EQ(strongestTop, 255);
    EXPECT_NEAR(strongestBottom, 128, 2);
}

// A size that changes every frame (a window being resized) makes a new texture each frame;
// the budget bounds them although each is recent.
TEST_F(SdlTextTest, TextTexturesStayWithinTheirByteBudgetWhileSizesChange) {
    auto& texts = platform->Renderer().Texts();
    size_t largest = 0;
    for (int size = 300; size < 400; size += 4) {
        Draw({TextBox("Sorvane", 0, 0, SIDE, SIDE, static_cast<float>(size))});
        largest = std::max(largest, texts.TextureBytes());
        EXPECT_LE(texts.TextureBytes(), engine::SdlTextRenderer::BYTE_BUDGET) << size;
    }
    EXPECT_GT(largest, engine::SdlTextRenderer::BYTE_BUDGET / 2) << "the sizes were large enough to reach it";
    EXPECT_GT(texts.TextureCount(), 0u) << "the latest text stays cached";
}

// The sharp and flat signs come from a fallback font with lighter, smaller signs: in bold text
// they stand as tall as the letters, and their thin stems are drawn solid, not grey.
TEST_F(SdlTextTest, SignsInBoldTextStandAsTallAndAsSolidAsTheLetters) {
    auto bold = [](const char* text) {
        DrawCommand c = TextBox(text, 0, 0, SIDE, SIDE, 28);
        c.bold = true;
        return c;
    };
    // The tallest run of nearly full coverage in any one column: a solid stem.
    auto solidStem = [](const Texture& image) {
        int longest = 0;
        for (int x = 0; x < image.Width(); ++x) {
            int run = 0;
            for (int y = 0; y < image.Height(); ++y) {
                run = image.PixelAt(x, y)[0] >= 224 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    Texture letter = DrawText(bold("H"));
    auto letterInk = LitPixels(letter);
    for (const char* sign : {"\u266F", "\u266D"}) {
        SCOPED_TRACE(sign);
        Texture drawn = DrawText(bold(sign));
        auto ink = LitPixels(drawn);
        EXPECT_GE(ink.bottom - ink.top, letterInk.bottom - letterInk.top) << "as tall as a capital";
        EXPECT_GE(solidStem(drawn), (letterInk.bottom - letterInk.top) * 3 / 4) << "a stem as solid as the letter's";
    }
}

TEST_F(SdlTextTest, RotatedTextIsDrawnAlongItsBox) {
    DrawCommand upright = TextBox("IIIIII", 8, 38, 80, 20, 18);
    DrawCommand turned = Rotated(upright, 90);
    auto flat = LitPixels(DrawText(upright));
    auto standing = LitPixels(DrawText(turned));
    EXPECT_GT(flat.right - flat.left, 2 * (flat.bottom - flat.top));
    EXPECT_GT(standing.bottom - standing.top, 2 * (standing.right - standing.left));
}

}  // namespace
