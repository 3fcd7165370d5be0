#pragma once

#include "tools/main_scene/HouseAdViews.h"

// The room the main scene keeps free at the bottom of the screen for the ads banner, which the
// ads SDK draws at the bottom right over the app (HouseAdViews::Banner, 16 canvas units from the
// screen's right and bottom edges): no control of the scene comes lower than this.
namespace BannerRoom {

constexpr double EDGE_MARGIN = 16;  // BannerView::MARGIN
constexpr double GAP = 12;          // between the banner's top and the lowest control
constexpr double HEIGHT = EDGE_MARGIN + HouseAdViews::BANNER_HEIGHT + GAP;

}  // namespace BannerRoom
