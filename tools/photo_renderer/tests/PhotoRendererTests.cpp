/*
 * Checks the path from an instrument's SVG to pixels: a picture's circles are read as holes, a
 * fingering is drawn over them as markers, the resulting SVG is rasterised, and single pixels at
 * the hole positions are probed. The parser and the rejection of unknown holes are tested
 * directly. The marker tests run once per instrument picture through a shared fixture, which turns
 * one state into a fingering for all holes. A last sweep rasterises each SVG under the sprites
 * folder.
 */
#include "app/fingering_art/FingeringPhoto.h"
#include "app/fingering_art/HoleMarkers.h"
#include "app/fingering_art/InstrumentPicture.h"
#include "engine/core/FileText.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

const std::filesystem::path ASSETS = PHOTO_ASSETS;

// A failed read is recorded as a test failure but still returns an empty string, so the caller
// carries on. ASSERT_TRUE cannot be used here because it returns no value.
std::string ReadText(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    EXPECT_TRUE(text.Ok()) << text.Error();
    return text ? *text : std::string();
}

// The circles are out of order on purpose: hole-1 precedes hole-0 and 2b precedes 2a. The result
// must still be sorted by number, with "a" as the main circle and "b" as the small one. Five
// circles give three holes, because the one without an id is ignored and the 2a/2b pair counts
// once.
TEST(InstrumentPicture, FindsSingleAndDoubleHolesById) {
    InstrumentPicture picture(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="90">
  <circle id="hole-1" cx="20" cy="40" r="5"/>
  <circle cx="1" cy="1" r="1"/>
  <circle id="hole-0" cx="20.5" cy="10" r="4.5" fill="#000"/>
  <circle id="hole-2b" cx="26" cy="70" r="3"/>
  <circle id="hole-2a" cx="14" cy="70" r="4"/>
</svg>)");
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 90);
    // Fatal, because the lines below index the holes.
    ASSERT_EQ(picture.Holes().size(), 3u);
    EXPECT_FALSE(picture.Holes()[0].isDouble);
    // 20.5 and 4.5 are exact in binary, so plain equality works, and it shows that fractions are
    // not cut off.
    EXPECT_EQ(picture.Holes()[0].main.x, 20.5);
    EXPECT_EQ(picture.Holes()[0].main.r, 4.5);
    EXPECT_EQ(picture.Holes()[1].main.y, 40);
    EXPECT_TRUE(picture.Holes()[2].isDouble);
    EXPECT_EQ(picture.Holes()[2].main.x, 14);
    EXPECT_EQ(picture.Holes()[2].small.x, 26);
    // The thumb mark comes from the class, not from the number: this hole 0 has no class, while
    // the next one has "thumb".
    EXPECT_FALSE(picture.Holes()[0].isThumb);
    EXPECT_TRUE(
        InstrumentPicture(R"(<svg width="1" height="1"><circle id="hole-0" class="thumb" cx="1" cy="1" r="1"/></svg>)")
            .Holes()[0]
            .isThumb);
    // A lone hole-6a, with no hole-6b beside it, must be refused.
    EXPECT_THROW(InstrumentPicture(R"(<svg width="1" height="1"><circle id="hole-6a" cx="1" cy="1" r="1"/></svg>)"),
                 std::runtime_error);
}

TEST(FingeringPhoto, RejectsHolesThePictureDoesNotHave) {
    // Picture and markers are built outside EXPECT_THROW, so a failure to load them cannot pass
    // for the expected rejection.
    InstrumentPicture picture(ReadText(ASSETS / "Sprites/Instruments/Instrument_TinWhistle.svg"));
    HoleMarkers markers(ASSETS / "Sprites/Markers");
    EXPECT_THROW(FingeringPhoto::Svg(picture, markers, ParseFingering("0 6")), std::invalid_argument);
}

// Rendered through nanosvg, each marker must sit on its hole and read as a printed chart does:
// a dark disc where a hole is covered, an empty (light) ring where it is open.
bool IsCovered(SvgRaster::Rgba p) { return p.a > 200 && p.r < 70 && p.g < 70 && p.b < 70; }
// Blue may be a little lower than red and green, so a warm white such as 235, 235, 225 still
// counts. A mid grey passes neither test, and the alpha limit keeps a transparent black pixel from
// counting as covered.
bool IsEmptyRing(SvgRaster::Rgba p) { return p.a > 200 && p.r > 230 && p.g > 230 && p.b > 220; }

// Picture units serve directly as pixel positions, which holds only for a raster at the picture's
// own size: x = 20.5 falls in pixel 20.
SvgRaster::Rgba At(const SvgRaster& raster, double x, double y) {
    return raster.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// The parameter is the picture's file name without ".svg". Both members are loaded afresh for each
// test.
class PhotoOfPicture : public ::testing::TestWithParam<const char*> {
protected:
    InstrumentPicture picture{ReadText(ASSETS / "Sprites/Instruments" / (std::string(GetParam()) + ".svg"))};
    HoleMarkers markers{ASSETS / "Sprites/Markers"};

    // The photo with every hole in `state`, at the picture's own size.
    SvgRaster Render(Fingering::State state) const {
        // Holes 0, 1 and 2 give "0 1 2" when closed and "0h 1h 2h" when half closed. For open the
        // text stays empty, since a hole that is not named is open.
        std::string holes;
        for (const InstrumentPicture::Hole& hole : picture.Holes()) {
            if (state != Fingering::State::Open) {
                holes += (holes.empty() ? "" : " ") + std::to_string(hole.number) +
                         (state == Fingering::State::HalfClosed ? "h" : "");
            }
        }
        return SvgRaster(FingeringPhoto::Svg(picture, markers, ParseFingering(holes)), 0, 0);
    }
};

TEST_P(PhotoOfPicture, ClosedMarkersCoverEveryHole) {
    SvgRaster raster = Render(Fingering::State::Closed);
    // A raster of another width would put the probes beside the holes. The two tests below rely on
    // the same scale without checking it.
    ASSERT_EQ(raster.Width(), picture.Width());
    for (const InstrumentPicture::Hole& hole : picture.Holes()) {
        EXPECT_TRUE(IsCovered(At(raster, hole.main.x, hole.main.y))) << "hole " << hole.number;
        if (hole.isDouble) {
            EXPECT_TRUE(IsCovered(At(raster, hole.small.x, hole.small.y))) << "small hole " << hole.number;
        }
    }
}

TEST_P(PhotoOfPicture, OpenHolesShowAnEmptyRing) {
    SvgRaster raster = Render(Fingering::State::Open);
    for (const InstrumentPicture::Hole& hole : picture.Holes()) {
        EXPECT_TRUE(IsEmptyRing(At(raster, hole.main.x, hole.main.y))) << "hole " << hole.number;
        // The ring runs just outside the hole's edge: with r = 10 the probe lies 11.4 to the right
        // of the centre and must hit the dark line. Without this, a blank light area would pass as
        // an open hole.
        EXPECT_TRUE(IsCovered(At(raster, hole.main.x + 1.14 * hole.main.r, hole.main.y)))
            << "the ring of " << hole.number;
        if (hole.isDouble) {
            EXPECT_TRUE(IsEmptyRing(At(raster, hole.small.x, hole.small.y))) << "small hole " << hole.number;
        }
    }
}

// Half closed looks different for each kind of hole: a double hole has its large disc covered and
// its small one open, a thumb hole leaves a sliver, and a plain hole is covered in its lower half.
TEST_P(PhotoOfPicture, HalfClosedHolesAreHalfCovered) {
    SvgRaster raster = Render(Fingering::State::HalfClosed);
    for (const InstrumentPicture::Hole& hole : picture.Holes()) {
        const double r = hole.main.r;
        if (hole.isDouble) {
            EXPECT_TRUE(IsCovered(At(raster, hole.main.x, hole.main.y))) << "large hole " << hole.number;
            EXPECT_TRUE(IsEmptyRing(At(raster, hole.small.x, hole.small.y))) << "small hole " << hole.number;
        } else if (hole.isThumb) {
            // The pinched thumb: covered but for a sliver at the top (towards the mouthpiece).
            EXPECT_TRUE(IsCovered(At(raster, hole.main.x, hole.main.y))) << "thumb hole " << hole.number;
            // SVG's y grows downwards, so minus is up. With r = 10 the probe is 9.6 above the
            // centre, still just inside the hole.
            EXPECT_TRUE(IsEmptyRing(At(raster, hole.main.x, hole.main.y - 0.96 * r))) << "thumb hole " << hole.number;
        } else {
            EXPECT_TRUE(IsCovered(At(raster, hole.main.x, hole.main.y + 0.5 * r))) << "hole " << hole.number;
            EXPECT_TRUE(IsEmptyRing(At(raster, hole.main.x, hole.main.y - 0.5 * r))) << "hole " << hole.number;
        }
    }
}

// Every picture of the app must load through the app's own SVG loader and draw something.
TEST(SpritePictures, EveryPictureRasterisesThroughSdlImage) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ASSETS / "Sprites")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        ++pictures;
        // The loops below use the raster's own width and height, so they hold even if it does not
        // fill the 64 by 64 box.
        SvgRaster raster(ReadText(entry.path()), 64, 64);
        int inked = 0;
        for (int y = 0; y < raster.Height(); ++y) {
            for (int x = 0; x < raster.Width(); ++x) {
                // Any trace of alpha counts, so only a fully transparent result fails.
                inked += raster.Pixel(x, y).a > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 0) << entry.path();
    }
    // Without this, a folder holding no SVG would pass with nothing checked.
    EXPECT_GT(pictures, 0);
}

// Each name runs all three marker tests. A new instrument picture gets them only once it is listed
// here.
INSTANTIATE_TEST_SUITE_P(Instruments, PhotoOfPicture,
                         ::testing::Values("Instrument_Alto", "Instrument_Soprano", "Instrument_Tenor",
                                           "Instrument_TinWhistle"));

}  // namespace
