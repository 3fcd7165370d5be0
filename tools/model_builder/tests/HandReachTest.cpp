#include "engine/core/FileText.h"
#include "tools/model_builder/HandModel.h"
#include "tools/model_builder/InstrumentModel.h"
#include "tools/model_builder/ModelSet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::filesystem::path ASSETS = MODEL_ASSETS;
// A few millimetres: the pad (about 14 mm across) still covers the hole it aims at, and the
// foot hole's 16 to 99 mm misses of the hands centred on the wrong hole fail at once.
constexpr float MOST_MISS = 0.004f;

// Every hole of every instrument has a finger that reaches it when the fingering closes it or
// half-closes it.
TEST(HandModel, EveryFingerReachesItsHoleClosedAndHalf) {
    for (const ModelSet::Entry& entry : ModelSet::Read(ASSETS)) {
        auto svg = engine::ReadWholeFile(ASSETS / ("Sprites/Instruments/Instrument_" + entry.picture + ".svg"));
        ASSERT_TRUE(svg.Ok()) << svg.Error();
        InstrumentModel instrument(*svg, entry.length);
        HandModel hands(instrument);
        std::set<int> played;
        for (const HandModel::Reach& r : hands.Reaches()) {
            played.insert(r.hole);
            EXPECT_LT(r.miss, MOST_MISS) << entry.picture << " " << r.finger << " on hole " << r.hole
                                         << (r.cover == HandModel::Cover::Closed ? " closed" : " half") << ": "
                                         << r.miss * 1000 << " mm";
        }
        EXPECT_EQ(played.size(), instrument.Holes().size()) << entry.picture << ": a hole no finger plays";
    }
}

}  // namespace
