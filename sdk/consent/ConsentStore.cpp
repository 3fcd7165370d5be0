#include "sdk/consent/ConsentStore.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace {

bool Names(const engine::Json& json, std::string_view name) {
    return json.is_string() && json.get<std::string>() == name;
}

std::optional<ConsentStatus> StatusNamed(const engine::Json& json) {
    for (ConsentStatus s : {ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (Names(json, NameOf(s))) return s;
    return std::nullopt;
}

std::optional<PrivacyOptionsRequirementStatus> RequirementNamed(const engine::Json& json) {
    for (auto s : {PrivacyOptionsRequirementStatus::NotRequired, PrivacyOptionsRequirementStatus::Required})
        if (Names(json, NameOf(s))) return s;
    return std::nullopt;
}

std::optional<bool> OptionalBool(const engine::Json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_boolean() ? std::optional<bool>(it->get<bool>()) : std::nullopt;
}

}  // namespace

ConsentStore::State ConsentStore::Load() const {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    auto text = engine::AtomicFile::ReadSmall(file, 64 * 1024);
    engine::Json json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (!json.is_object()) {
        engine::Log::Warning("Consent: " + file.string() + " cannot be read (" +
                             (text ? std::string("not a JSON object") : text.Error()) +
                             "); the choice will be asked for again");
        return {};
    }
    State state;
    state.choices.personalizedAds = OptionalBool(json, "personalizedAds");
    state.choices.usageStatistics = OptionalBool(json, "usageStatistics");
    if (auto at = json.find("answeredAt"); at != json.end() && at->is_string()) state.choices.answeredAt = *at;
    if (auto s = json.find("status"); s != json.end()) state.status = StatusNamed(*s);
    if (auto s = json.find("privacyOptions"); s != json.end()) state.privacyOptions = RequirementNamed(*s);
    return state;
}

engine::Result<void> ConsentStore::Save(const State& state) const {
    engine::Json json = engine::Json::object();
    auto put = [&](const char* key, const auto& value) {
        if (value) json[key] = *value;
    };
    put("personalizedAds", state.choices.personalizedAds);
    put("usageStatistics", state.choices.usageStatistics);
    put("answeredAt", state.choices.answeredAt);
    if (state.status) json["status"] = NameOf(*state.status);
    if (state.privacyOptions) json["privacyOptions"] = NameOf(*state.privacyOptions);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return engine::AtomicFile::Replace(file, json.dump(2) + "\n");
}

void ConsentStore::Erase() const {
    std::error_code error;
    std::filesystem::remove(file, error);
}
