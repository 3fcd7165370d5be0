#pragma once

#include "tools/main_scene/SceneNode.h"

// The house-ads SDK's drawings (templates it copies at run time):
//   HouseAdBanner: a 600 x 120 card (the SDK sizes and places it): the picture with the "Ad"
//   badge under it on the left, the title and a line of text; the whole card is the ad's button.
//   HouseAdInterstitial: the full screen: the "Ad" badge, a close button, a large picture, the
//   title, the text and the action button.
namespace HouseAdViews {

constexpr double BANNER_WIDTH = 600;
constexpr double BANNER_HEIGHT = 120;

SceneNode Banner();
SceneNode Interstitial();

}  // namespace HouseAdViews
