#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// What the house-ads network serves: the app's own features, from a document in the packaged
// assets ("Json/house_ads"):
//     {"productName": "...", "bannerRefreshSeconds": 60,
//      "units": [{"id": "ha-app-pub-<16 digits>/<10 digits>", "format": "banner"}],
//      "banners": [{"name", "icon", "title", "text", "link"}],
//      "interstitials": [{"name", "picture", "title", "text", "action", "link"}]}
// Texts are phrase names of the phrase tables; pictures are sprite paths; a link is a web
// address or one of the app's own ("sorvane://piano").
struct HouseAdInventory {
    static constexpr std::string_view DOCUMENT = "Json/house_ads";

    struct Unit {
        std::string id;
        std::string format;  // "banner" or "interstitial"
    };
    struct Ad {
        std::string name, picture, title, text, action, link;
    };

    std::string productName;
    double bannerRefreshSeconds = 60;  // a shown banner loads the next ad after this long
    std::vector<Unit> units;
    std::vector<Ad> banners;
    std::vector<Ad> interstitials;

    // The inventory of a document's text; the failure says what is wrong with it.
    static engine::Result<HouseAdInventory> Parse(std::string_view text);
    // Whether an ad unit identifier has the network's form: "ha-app-pub-", 16 digits, "/", 10 digits.
    static bool IsUnitId(std::string_view id);
    // The format of a unit of this inventory, or none.
    std::optional<std::string> FormatOf(std::string_view unitId) const;
};
