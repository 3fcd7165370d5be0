// The one rule for "the current world, platform, store, mixer...": the newest alive is current,
// whatever order the others end in.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/ScopedCurrent.h"

using engine::ScopedCurrent;

namespace {

struct Owner {
    explicit Owner(char n) : name(n) {}
    char name;
    ScopedCurrent<Owner> current{*this};
};

char CurrentName() {
    Owner* owner = ScopedCurrent<Owner>::Get();
    return owner ? owner->name : '-';
}

// Three owners a, b, c are made in that order and ended in each possible order; after each end
// the current one is named ('-': none).
TEST(ScopedCurrent, TheNewestAliveIsCurrentWhateverOrderTheyEndIn) {
    struct Case {
        std::string endOrder;
        std::string currentAfterEach;
    };
    const Case cases[] = {
        {"cba", "ba-"}, {"bca", "ca-"}, {"acb", "cb-"}, {"abc", "cc-"}, {"bac", "cc-"}, {"cab", "bb-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentName(), '-');
        std::array<std::unique_ptr<Owner>, 3> owners;
        for (int i = 0; i < 3; ++i) {
            owners[i] = std::make_unique<Owner>(char('a' + i));
            EXPECT_EQ(CurrentName(), 'a' + i);
        }
        std::string seen;
        for (char end : c.endOrder) {
            owners[end - 'a'].reset();
            seen += CurrentName();
        }
        EXPECT_EQ(seen, c.currentAfterEach) << "ended in the order " << c.endOrder;
    }
}

}  // namespace
