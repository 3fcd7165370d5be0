#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Result.h"
#include "sdk/consent/ConsentTypes.h"

// The consent state kept in the data directory ("consent.json"), replaced atomically as the
// preferences are: the user's answers and the statuses of the last update, so that the next
// start knows at once whether ads may be requested.
class ConsentStore {
public:
    static constexpr std::string_view FILE_NAME = "consent.json";

    struct State {
        ConsentChoices choices;
        // The statuses the last update reached; absent before the first one.
        std::optional<ConsentStatus> status;
        std::optional<PrivacyOptionsRequirementStatus> privacyOptions;

        bool operator==(const State&) const = default;
    };

    explicit ConsentStore(std::filesystem::path file) : file(std::move(file)) {}

    // The kept state; an empty one when there is none. A damaged file counts as none (the
    // user is asked again), with a warning.
    State Load() const;
    engine::Result<void> Save(const State& state) const;
    // Forgets everything kept.
    void Erase() const;

private:
    std::filesystem::path file;
};
