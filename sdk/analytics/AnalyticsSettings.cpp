#include "sdk/analytics/AnalyticsSettings.h"

#include "engine/core/Json.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"

namespace {

// The part of a URL between "://" and the path.
std::string_view Authority(std::string_view url) {
    size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string_view HostOf(std::string_view url) {
    std::string_view authority = Authority(url);
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

engine::Result<AnalyticsSettings> AnalyticsSettings::Load(const std::filesystem::path& dataDirectory) {
    std::filesystem::path file = dataDirectory / FILE_NAME;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return AnalyticsSettings{};
    auto text = engine::AtomicFile::ReadSmall(file, 64 * 1024);
    if (!text) return engine::Failure{file.string() + ": " + text.Error()};
    engine::Json json = engine::Json::parse(*text, nullptr, false);
    if (!json.is_object()) return engine::Failure{file.string() + ": not a JSON object"};
    AnalyticsSettings settings;
    for (auto [key, field] : {std::pair{"endpoint", &settings.endpoint}, std::pair{"apiKey", &settings.apiKey}}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_string()) return engine::Failure{file.string() + ": \"" + key + "\" must be a text"};
        *field = it->get<std::string>();
    }
    return settings;
}

void AnalyticsSettings::OverrideWith(const AnalyticsSettings& other) {
    if (!other.endpoint.empty()) endpoint = other.endpoint;
    if (!other.apiKey.empty()) apiKey = other.apiKey;
}

std::string AnalyticsSettings::Problem() const {
    if (endpoint.empty()) return "no endpoint is configured";
    if (!engine::Platform::IsWebAddress(endpoint) || HostOf(endpoint).empty())
        return "the endpoint is not an http or https address";
    if (apiKey.empty()) return "no project key is configured";
    return {};
}

std::string AnalyticsSettings::BatchUrl() const {
    std::string url = endpoint;
    while (url.ends_with('/')) url.pop_back();
    return url + "/batch/";
}

std::string AnalyticsSettings::EndpointForLog() const {
    std::string_view authority = Authority(endpoint);
    size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return endpoint;
    size_t start = static_cast<size_t>(authority.data() - endpoint.data());
    return endpoint.substr(0, start) + endpoint.substr(start + at + 1);
}

bool AnalyticsSettings::SendsInTheClear() const {
    if (!endpoint.starts_with("http://")) return false;
    std::string_view host = HostOf(endpoint);
    return host != "localhost" && host != "[::1]" && !host.starts_with("127.");
}
