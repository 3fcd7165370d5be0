#pragma once
#include <map>
#include <string>

// The ads SDK's small types.

// A banner's size in device-independent units (dp).
struct AdSize {
    int width = 320;
    int height = 50;

    // The anchored adaptive size for a landscape screen: the width asked for and a fifth of it
    // as the height (at least 50), tall enough to be tapped with a thumb.
    static AdSize GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What an ad request asks for. Personalisation follows the consent SDK's stored choice.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

struct LoadAdError {
    std::string message;
};

// The outcome of the SDK's initialization: each ad source with its state.
struct InitializationStatus {
    std::map<std::string, std::string> adapters;
};
