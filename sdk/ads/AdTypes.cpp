#include "sdk/ads/AdTypes.h"

#include <algorithm>

AdSize AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width) { return {width, std::max(50, width / 5)}; }
