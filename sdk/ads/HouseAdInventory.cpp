#include "sdk/ads/HouseAdInventory.h"

#include <algorithm>

#include "engine/scene/JsonText.h"

namespace {

constexpr std::string_view PREFIX = "ha-app-pub-";

bool Digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

engine::Result<std::vector<HouseAdInventory::Ad>> Ads(const engine::Json& document, const char* key,
                                                      std::initializer_list<const char*> required) {
    std::vector<HouseAdInventory::Ad> ads;
    auto list = document.find(key);
    if (list == document.end()) return ads;
    if (!list->is_array()) return engine::Failure{std::string("\"") + key + "\" is not a list"};
    for (const auto& entry : *list) {
        if (!entry.is_object()) return engine::Failure{std::string("an entry of \"") + key + "\" is not an object"};
        HouseAdInventory::Ad ad;
        for (auto [field, value] :
             {std::pair{"name", &ad.name}, std::pair{"picture", &ad.picture}, std::pair{"title", &ad.title},
              std::pair{"text", &ad.text}, std::pair{"action", &ad.action}, std::pair{"link", &ad.link}}) {
            auto it = entry.find(field);
            if (it != entry.end() && it->is_string()) *value = it->get<std::string>();
        }
        for (const char* field : required)
            if (!entry.contains(field) || !entry[field].is_string() || entry[field].get<std::string>().empty())
                return engine::Failure{std::string("an entry of \"") + key + "\" has no \"" + field + "\""};
        ads.push_back(std::move(ad));
    }
    return ads;
}

}  // namespace

bool HouseAdInventory::IsUnitId(std::string_view id) {
    if (!id.starts_with(PREFIX)) return false;
    id.remove_prefix(PREFIX.size());
    return id.size() == 27 && id[16] == '/' && Digits(id.substr(0, 16)) && Digits(id.substr(17));
}

std::optional<std::string> HouseAdInventory::FormatOf(std::string_view unitId) const {
    for (const Unit& u : units)
        if (u.id == unitId) return u.format;
    return std::nullopt;
}

engine::Result<HouseAdInventory> HouseAdInventory::Parse(std::string_view text) {
    auto json = engine::ParseJsonText(text, std::string(DOCUMENT));
    if (!json) return engine::Failure{json.Error()};
    if (!json->is_object()) return engine::Failure{"the inventory is not a JSON object"};
    HouseAdInventory inventory;
    inventory.productName = json->value("productName", "");
    if (inventory.productName.empty()) return engine::Failure{"the inventory has no \"productName\""};
    inventory.bannerRefreshSeconds = json->value("bannerRefreshSeconds", 60.0);
    if (!(inventory.bannerRefreshSeconds >= 1)) return engine::Failure{"\"bannerRefreshSeconds\" must be 1 or more"};
    if (auto units = json->find("units"); units != json->end() && units->is_array()) {
        for (const auto& u : *units) {
            if (!u.is_object() || !IsUnitId(u.value("id", "")))
                return engine::Failure{"a unit of the inventory has no identifier of the network's form"};
            inventory.units.push_back({u.value("id", ""), u.value("format", "")});
        }
    }
    auto banners = Ads(*json, "banners", {"name", "title", "text", "link"});
    if (!banners) return engine::Failure{banners.Error()};
    auto interstitials = Ads(*json, "interstitials", {"name", "title", "text", "action", "link"});
    if (!interstitials) return engine::Failure{interstitials.Error()};
    inventory.banners = std::move(*banners);
    inventory.interstitials = std::move(*interstitials);
    return inventory;
}
