#include "app/fingering_art/InstrumentArt.h"
#include "app/records/Fingering.h"
#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"
#include "tools/photo_renderer/InstrumentPhotos.h"
#include "tools/photo_renderer/SvgRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

// The photos drawn from the 3D models, as the build wrote them: each must show its fingering
// through the chart's markers, and the markers must lie where the model's holes are.
namespace {

const std::filesystem::path ASSETS = PHOTO_ASSETS;
const std::filesystem::path BUILT = PHOTO_BUILT_ASSETS;  // the build's packaged assets

bool IsInk(SvgRaster::Rgba p) { return p.a > 200 && p.r < 70 && p.g < 70 && p.b < 70; }
bool IsPaper(SvgRaster::Rgba p) { return p.a > 200 && p.r > 230 && p.g > 230 && p.b > 220; }
// The bore seen through a hole: far darker than the wood around it.
bool IsBore(SvgRaster::Rgba p) { return p.a > 200 && p.r < 110 && p.g < 80; }

SvgRaster::Rgba At(const SvgRaster& raster, double x, double y) {
    return raster.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

const InstrumentArt& Art() {
    static const InstrumentArt art(ASSETS);
    return art;
}

std::vector<Flute> Flutes() {
    auto flutes = ReadRecordFile<Flute>(ASSETS / "Json/flutes_settings.json");
    EXPECT_TRUE(flutes.Ok()) << flutes.Error();
    return flutes ? *flutes : std::vector<Flute>();
}

// What a shipped photo of `fluteName` should be, drawn as the build draws it.
InstrumentPhotos PhotosOf(const std::string& fluteName, const SvgRaster& size, PhotoLook look = {}) {
    return InstrumentPhotos(ASSETS, BUILT / "Models", Art().PictureName(fluteName), Art().Markers(), size.Width(),
                            size.Height(), look);
}

SvgRaster FirstPhotoOf(const Flute& flute) {
    return SvgRaster::ReadPng(BUILT / "FlutePhotos" / (flute.notes.at(0).noteVariants.at(0).photoName + ".png"));
}

// The marker of `state` at `hole`: ink where the hole is covered, paper where it is open.
void ExpectMarker(const SvgRaster& photo, const InstrumentPicture::Hole& hole, Fingering::State state,
                  const std::string& what) {
    const double x = hole.main.x, y = hole.main.y, r = hole.main.r;
    switch (state) {
        case Fingering::State::Closed:
            EXPECT_TRUE(IsInk(At(photo, x, y))) << what;
            if (hole.isDouble) {
                EXPECT_TRUE(IsInk(At(photo, hole.small.x, hole.small.y))) << what << " (small)";
            }
            break;
        case Fingering::State::Open:
            EXPECT_TRUE(IsPaper(At(photo, x, y))) << what;
            if (hole.isDouble) {
                EXPECT_TRUE(IsPaper(At(photo, hole.small.x, hole.small.y))) << what << " (small)";
            }
            break;
        case Fingering::State::HalfClosed:
            if (hole.isDouble) {
                EXPECT_TRUE(IsInk(At(photo, x, y))) << what;
                EXPECT_TRUE(IsPaper(At(photo, hole.small.x, hole.small.y))) << what << " (small)";
            } else if (hole.isThumb) {  // pinched: covered but for a sliver towards the mouthpiece
                EXPECT_TRUE(IsInk(At(photo, x, y))) << what;
                EXPECT_FALSE(IsInk(At(photo, x, y - 0.85 * r))) << what << " (sliver)";
            } else {
                EXPECT_TRUE(IsInk(At(photo, x, y + 0.5 * r))) << what;
                EXPECT_TRUE(IsPaper(At(photo, x, y - 0.5 * r))) << what;
            }
            break;
    }
}

TEST(ModelPhotos, EveryPhotoShowsItsFingering) {
    int photos = 0;
    for (const Flute& flute : Flutes()) {
        const std::filesystem::path folder = BUILT / "FlutePhotos";
        InstrumentPhotos drawn = PhotosOf(flute.name, FirstPhotoOf(flute));
        for (const Note& note : flute.notes)
            for (const NoteVariants& variant : note.noteVariants) {
                SvgRaster photo = SvgRaster::ReadPng(folder / (variant.photoName + ".png"));
                ASSERT_EQ(photo.Width(), drawn.Photo().Width()) << variant.photoName;
                ASSERT_EQ(photo.Height(), drawn.Photo().Height()) << variant.photoName;
                Fingering fingering = ParseFingering(variant.holesIndexes);
                for (const InstrumentPicture::Hole& hole : drawn.Photo().MarkerPlaces())
                    ExpectMarker(
                        photo, hole, fingering.StateOf(hole.number),
                        variant.photoName + " \"" + variant.holesIndexes + "\" hole " + std::to_string(hole.number));
                ++photos;
            }
        // Every hole of the instrument has its marker, the thumb hole in the inset.
        EXPECT_EQ(drawn.Photo().MarkerPlaces().size(), Art().Picture(flute.name).Holes().size()) << flute.name;
    }
    EXPECT_GT(photos, 0);
}

// The build's photos are the bytes the renderer draws now, in this process and with the thumb
// inset and the markers laid over: nothing in them depends on the run (threads, memory).
TEST(ModelPhotos, ShippedPhotosAreWhatTheRendererDraws) {
    for (const Flute& flute : Flutes()) {
        const NoteVariants& last = flute.notes.back().noteVariants.back();
        SvgRaster shipped = SvgRaster::ReadPng(BUILT / "FlutePhotos" / (last.photoName + ".png"));
        InstrumentPhotos drawn = PhotosOf(flute.name, shipped);
        std::vector<std::uint8_t> rgba = drawn.Photo().Render(last.holesIndexes);
        int differing = 0;
        for (int y = 0; y < shipped.Height(); ++y)
            for (int x = 0; x < shipped.Width(); ++x) {
                SvgRaster::Rgba p = shipped.Pixel(x, y);
                const std::uint8_t* q = &rgba[(static_cast<size_t>(y) * size_t(shipped.Width()) + size_t(x)) * 4];
                differing += p.r != q[0] || p.g != q[1] || p.b != q[2] || p.a != q[3] ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << last.photoName;
    }
}

// A fingering that names a hole the instrument does not have stops the build (the job names the
// photo): a photo without that hole's marker would show a different fingering.
TEST(ModelPhotos, RejectFingeringsOfHolesTheInstrumentLacks) {
    struct Case {
        const char* flute;
        const char* holes;
    };
    for (Case c : {Case{"TinWhistleD", "0 1 6"}, Case{"SopranoBaroque", "0 8h"}}) {
        std::vector<Flute> flutes = Flutes();
        auto flute = std::find_if(flutes.begin(), flutes.end(), [&](const Flute& f) { return f.name == c.flute; });
        ASSERT_NE(flute, flutes.end()) << c.flute;
        InstrumentPhotos drawn = PhotosOf(c.flute, FirstPhotoOf(*flute));
        EXPECT_THROW(drawn.Photo().Render(c.holes), std::invalid_argument) << c.flute << " \"" << c.holes << "\"";
    }
}

// Without hands and markers the photo shows the holes themselves, dark with the bore: each
// marker's centre must be on one (the thumb hole in the inset seen from behind). A double
// hole's marker keeps its own proportions as it grows: each of its discs must cover part of its
// own hole, the large disc the larger hole.
TEST(ModelPhotos, MarkersLieOnTheModelsHoles) {
    std::set<std::string> seen;  // pictures: the two sopranos share one
    for (const Flute& flute : Flutes()) {
        if (!seen.insert(Art().PictureName(flute.name)).second) continue;
        InstrumentPhotos bare = PhotosOf(flute.name, FirstPhotoOf(flute), {.hands = false, .markers = false});
        std::vector<std::uint8_t> rgba = bare.Photo().Render("");
        const int width = bare.Photo().Width();
        auto pixel = [&](double x, double y) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + size_t(x)) * 4];
            return SvgRaster::Rgba{p[0], p[1], p[2], p[3]};
        };
        // The bore's pixels along the row through a point, within `reach` of it.
        auto boreAcross = [&](const InstrumentPicture::Circle& c, double reach) {
            int count = 0;
            for (double dx = -reach; dx <= reach; dx += 1) count += IsBore(pixel(c.x + dx, c.y)) ? 1 : 0;
            return count;
        };
        for (const InstrumentPicture::Hole& hole : bare.Photo().MarkerPlaces()) {
            EXPECT_TRUE(IsBore(pixel(hole.main.x, hole.main.y))) << flute.name << " hole " << hole.number;
            // Beside the hole, by two of its radii along the instrument, is wood.
            EXPECT_FALSE(IsBore(pixel(hole.main.x, hole.main.y - 2 * hole.main.r)))
                << flute.name << " beside hole " << hole.number;
            if (hole.isDouble) {
                // Within the large disc's radius of either centre, only that centre's hole.
                const int large = boreAcross(hole.main, hole.main.r), small = boreAcross(hole.small, hole.main.r);
                EXPECT_GT(small, 0) << flute.name << " small hole " << hole.number;
                EXPECT_GT(large, small) << flute.name << " large hole " << hole.number;
            }
        }
    }
}

}  // namespace
