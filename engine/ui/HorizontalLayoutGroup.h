#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays out its active children in a row, left to right in sibling order (the rules are in
// HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    SORVANE_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace engine
