#include "tools/main_scene/SceneFiles.h"

#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "app/records/RecordDocuments.h"
#include "tools/main_scene/ChartViews.h"
#include "tools/main_scene/ConsentDialogs.h"
#include "tools/main_scene/DocumentText.h"
#include "tools/main_scene/HouseAdViews.h"
#include "tools/main_scene/InstrumentViews.h"
#include "tools/main_scene/MainSceneLayout.h"
#include "tools/main_scene/RatingDialog.h"
#include "tools/main_scene/Templates.h"
#include "tools/main_scene/Variant3d.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The instrument that a first start shows (Constants::DEFAULT_INSTRUMENT).
constexpr size_t DEFAULT_INSTRUMENT = 2;

template <class Record>
std::vector<Record> ReadRecords(const std::filesystem::path& file) {
    auto records = ReadRecordFile<Record>(file);
    if (!records) throw std::runtime_error(records.Error());
    return std::move(*records);
}

// MIDI number of a staff name such as "Staff_C#4" (C4 = 60), or none.
std::optional<int> PitchOf(const std::string& name) {
    static const std::string letters = "C D EF G A B";
    if (!name.starts_with("Staff_") || name.size() < 8) return std::nullopt;
    size_t letter = letters.find(name[6]);
    if (letter == std::string::npos || name[6] == ' ') return std::nullopt;
    size_t at = 7;
    int pitch = static_cast<int>(letter);
    if (name[at] == '#') ++pitch, ++at;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    return 12 * (name[at] - '0' + 1) + pitch;
}

}  // namespace

namespace SceneFiles {

std::vector<std::string> StaffNames(const std::filesystem::path& folder) {
    std::vector<std::pair<int, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".svg") continue;
        std::string name = entry.path().stem().string();
        if (auto pitch = PitchOf(name)) found.emplace_back(*pitch, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [pitch, name] : found) names.push_back(name);
    return names;
}

std::map<std::string, std::string> Generate(const std::filesystem::path& assets) {
    auto flutes = ReadRecords<Flute>(assets / "Json/flutes_settings.json");
    auto namings = ReadRecords<NamingConventionProperty>(assets / "Json/naming_conventions.json");
    if (flutes.size() <= DEFAULT_INSTRUMENT) throw std::runtime_error("too few instruments");

    MainSceneLayout::Data data;
    data.staffNames = StaffNames(assets / "Sprites/Staff");
    data.shownFlute = flutes[DEFAULT_INSTRUMENT].name;
    data.instrumentCount = static_cast<int>(flutes.size());
    data.namingCount = static_cast<int>(namings.size());
    data.languages = SettingsPanel::LanguagesOf((assets / "Localization").string());

    // Drawn at 1 / 0.6 of the 1560 units they show, under the holder that scales them.
    InstrumentViews instruments(assets, 1560 / 0.6);
    MainSceneLayout layout(instruments, data);
    return {
        {"Scenes/MainScene.json", DocumentText::Scene(layout.Build())},
        {"Templates/WhiteKey.json", DocumentText::Template(Templates::WhiteKey())},
        {"Templates/BlackKey.json", DocumentText::Template(Templates::BlackKey())},
        {"Templates/InstrumentEntry.json", DocumentText::Template(Templates::ListEntry("InstrumentEntry"))},
        {"Templates/NamingEntry.json", DocumentText::Template(Templates::ListEntry("NamingEntry"))},
        {"Templates/ConsentForm.json", DocumentText::Template(ConsentDialogs::ConsentForm())},
        {"Templates/PrivacyOptionsForm.json", DocumentText::Template(ConsentDialogs::PrivacyOptionsForm())},
        {"Templates/RateBoxDialog.json", DocumentText::Template(RatingDialog::Build())},
        {"Templates/HouseAdBanner.json", DocumentText::Template(HouseAdViews::Banner())},
        {"Templates/HouseAdInterstitial.json", DocumentText::Template(HouseAdViews::Interstitial())},
        {"Templates/ChartCell.json", DocumentText::Template(ChartViews::Cell())},
        {"Templates/3DInstrument.json",
         DocumentText::Template(Variant3d::InstrumentTemplate(Variant3d::ReadModels(assets), data.shownFlute,
                                                              MainSceneLayout::PianoIn3d()))},
        {"Templates/ButtonPanorama.json",
         DocumentText::Template(Variant3d::PanoramaTemplate(MainSceneLayout::TOP_BAR_HEIGHT))},
    };
}

}  // namespace SceneFiles
