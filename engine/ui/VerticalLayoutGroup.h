#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays out its active children in a column, top to bottom in sibling order (the rules are
// in HorizontalOrVerticalLayoutGroup).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SORVANE_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine
