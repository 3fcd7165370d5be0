#include "app/main_scene/MainSceneController.h"

#include <algorithm>

#include "app/common/Constants.h"
#include "app/common/FunctionsLibrary.h"
#include "app/common/ResourcesLoader.h"
#include "app/init_scene/AdsManager.h"
#include "app/init_scene/AudioController.h"
#include "app/main_scene/InputController.h"
#include "app/main_scene/KeyboardController.h"
#include "app/main_scene/OutputController.h"
#include "app/main_scene/PickerEntry.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/localization/Localization.h"
#include "sdk/rating/RateBox.h"

void MainSceneController::Fields(engine::FieldVisitor& v) {
    v.Field("flutesFingeringPrefab", flutesFingeringPrefab);
    v.Field("flutesFingeringListParent", flutesFingeringListParent);
    v.Field("namingPrefab", namingPrefab);
    v.Field("namingListParent", namingListParent);
    v.Field("dataErrorMessage", dataErrorMessage);
    if (!v.IsReading()) {
        // Run-time selection, for the state dump.
        std::string fluteName = CurrentFluteName();
        Note note = currentNote ? *currentNote : Note{};
        v.Field("currentFlute", fluteName, {.runtime = true});
        v.Field("currentNote", note, {.runtime = true});
        v.Field("currentVariantIndex", currentVariantIndex, {.runtime = true});
        v.Field("currentNamingConventionIndex", currentNamingConventionIndex, {.runtime = true});
        bool pendingReset = tempCoroutine.IsRunning();
        v.Field("tempCoroutineRunning", pendingReset, {.runtime = true});
        int fluteCount = static_cast<int>(flutes.size());
        int namingCount = static_cast<int>(namingProperties.size());
        v.Field("flutesCount", fluteCount, {.runtime = true});
        v.Field("namingPropertiesCount", namingCount, {.runtime = true});
    }
}

void MainSceneController::Awake() {
    inputController = GetComponent<InputController>();
    keyboardController = GetComponent<KeyboardController>();
}

std::string MainSceneController::CurrentFluteName() const { return currentFlute ? currentFlute->name : std::string(); }

std::string MainSceneController::CurrentNamingConvention() const {
    if (currentNamingConventionIndex < 0 || size_t(currentNamingConventionIndex) >= namingProperties.size()) return {};
    return namingProperties[size_t(currentNamingConventionIndex)].name;
}

std::optional<size_t> MainSceneController::RestoredPosition(int stored, int fallback, size_t count, const char* what,
                                                            const std::function<bool(size_t)>& usable) {
    if (stored >= 0 && size_t(stored) < count && usable(size_t(stored))) return size_t(stored);
    std::optional<size_t> chosen;
    if (fallback >= 0 && size_t(fallback) < count && usable(size_t(fallback))) chosen = size_t(fallback);
    for (size_t k = 0; !chosen && k < count; ++k)
        if (usable(k)) chosen = k;
    bool inList = stored >= 0 && size_t(stored) < count;
    engine::Log::Warning(std::string("The stored ") + what + " position " + std::to_string(stored) +
                         (inList ? " cannot be shown" : " is not in the list of " + std::to_string(count)) +
                         "; showing " + (chosen ? std::to_string(*chosen) : std::string("none")) +
                         " and keeping the stored one");
    return chosen;
}

std::string MainSceneController::UnusableReason(const Flute& flute) {
    // Every instrument must reach its note at position 12 and every note its first fingering.
    if (flute.notes.size() <= 12) return "ChartTooFewNotes";
    for (const Note& n : flute.notes)
        if (n.noteVariants.empty()) return "ChartNoteWithoutFingering";
    return {};
}

bool MainSceneController::IsUsable(size_t position) const {
    return position < flutes.size() && UnusableReason(flutes[position]).empty();
}

bool MainSceneController::LoadDocuments() {
    flutes = ResourcesLoader::LoadFlutes();
    namingProperties = ResourcesLoader::LoadNamingConventions();
    // A damaged instrument keeps its place in the list (stored positions count in document
    // order), shown but never chosen.
    bool anyUsable = false;
    for (size_t k = 0; k < flutes.size(); ++k) {
        if (IsUsable(k)) {
            anyUsable = true;
            continue;
        }
        engine::Log::Error("Instrument \"" + flutes[k].name +
                           "\" has fewer than 13 notes or a note without fingering; shown disabled");
    }
    bool ok = anyUsable && !namingProperties.empty();
    if (dataErrorMessage) dataErrorMessage->SetActive(!ok);
    if (!ok) engine::Log::Error("The fingering chart could not be loaded; the chart stays empty");
    return ok;
}

void MainSceneController::Start() {
    outputController = GetComponent<OutputController>();
    // Normally the init scene has set up the sound library; a main scene opened on its own
    // (or after an init scene without an Initializer) sets it up here, so notes still sound.
    if (AudioController* audio = AudioController::Instance(); audio && !audio->IsInitialized()) {
        engine::Log::Info("The sound library was not set up before the main scene; setting it up now");
        audio->Init();
    }
    if (!LoadDocuments()) return;
    if (outputController) outputController->LoadStaffNotes();

    engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    int storedInstrument = prefs.GetInt(Constants::ACTIVE_INSTRUMENT_KEY, Constants::DEFAULT_INSTRUMENT);
    int storedNaming = prefs.GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, Constants::DEFAULT_NAMING_PROPERTY);
    size_t i = *RestoredPosition(storedInstrument, Constants::DEFAULT_INSTRUMENT, flutes.size(), "instrument",
                                 [this](size_t k) { return IsUsable(k); });
    currentFlute = &flutes[i];
    currentNote = &currentFlute->notes[12];
    currentNamingConventionIndex =
        static_cast<int>(*RestoredPosition(storedNaming, Constants::DEFAULT_NAMING_PROPERTY, namingProperties.size(),
                                           "naming convention", [](size_t) { return true; }));
    ShowNote(0);

    for (auto& naming : namingProperties) naming.Initialize(namingPrefab.get(), namingListParent.Get());
    for (size_t k = 0; k < flutes.size(); ++k) {
        flutes[k].Initialize(flutesFingeringPrefab.get(), flutesFingeringListParent.Get());
        if (!IsUsable(k)) PickerEntry::Disable(flutes[k].SettingsButton(), UnusableReason(flutes[k]));
    }
    // Switching the restored entries on applies them as a pick would, which stores them; a
    // position the start fell back from stays stored, for when the chart is whole again.
    keepStoredInstrument = static_cast<int>(i) != storedInstrument;
    keepStoredNaming = currentNamingConventionIndex != storedNaming;
    flutes[i].SetTougleState(true);
    namingProperties[size_t(currentNamingConventionIndex)].SetTougleState(true);
    keepStoredInstrument = keepStoredNaming = false;

    if (keyboardController) keyboardController->GenerateKeyboard(currentFlute->notes);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(true);
    RateBoxLocalization();
    rateBoxCall = StartTask(FunctionsLibrary::CallWithDelay([this] { ShowReteBox(); }, 10));
}

void MainSceneController::ShowNote(int variant) {
    if (!currentNote || !outputController) return;
    outputController->SetCurrentNote(*currentNote, GetNoteNameWithCurrentNaming(currentNote->name), variant);
}

void MainSceneController::StepNote(int direction, bool playOnSwitch) {
    if (!currentFlute || !currentNote) return;
    const auto& notes = currentFlute->notes;
    auto count = static_cast<int>(notes.size());
    int k = static_cast<int>(currentNote - notes.data());
    k += direction;
    if (k == count) k = 0;
    if (k < 0) k = count - 1;
    currentNote = &notes[size_t(k)];
    ShowNote(0);
    currentVariantIndex = 0;
    if (playOnSwitch) PlayCurrentNote();
}

void MainSceneController::NextNote(bool playOnSwitch) { StepNote(+1, playOnSwitch); }
void MainSceneController::PrevNote(bool playOnSwitch) { StepNote(-1, playOnSwitch); }

void MainSceneController::NextVariant() {
    if (!currentNote) return;
    currentVariantIndex += 1;
    if (currentVariantIndex == static_cast<int>(currentNote->noteVariants.size())) currentVariantIndex = 0;
    ShowNote(currentVariantIndex);
}

void MainSceneController::PrevVariant() {
    if (!currentNote) return;
    currentVariantIndex -= 1;
    if (currentVariantIndex < 0) currentVariantIndex = static_cast<int>(currentNote->noteVariants.size()) - 1;
    ShowNote(currentVariantIndex);
}

void MainSceneController::SetNoteByName(const std::string& name) {
    if (!currentFlute) return;
    for (const Note& n : currentFlute->notes) {
        if (n.name == name) {
            currentNote = &n;
            break;
        }
    }
    ShowNote(0);
    currentVariantIndex = 0;
}

void MainSceneController::PlayCurrentNote() {
    if (!currentNote) return;
    tempCoroutine.Stop();
    if (outputController) outputController->SetPlayButtonState(true);
    AudioController* audio = AudioController::Instance();
    float d = audio ? audio->PlaySound(currentNote->audioClipName, false, false) : 0;
    tempCoroutine = StartTask(FunctionsLibrary::CallWithDelay([this] { ResetPlayButton(); }, d));
}

void MainSceneController::HoldCurrentNote() {
    if (!currentNote) return;
    tempCoroutine.Stop();
    if (outputController) outputController->SetPlayButtonState(true);
    AudioController* audio = AudioController::Instance();
    bool sounds = audio && audio->HoldSound(currentNote->audioClipName) > 0;
    // A held note has no length of its own: the button waits for silence.
    tempCoroutine = StartTask(sounds ? ResetPlayButtonWhenSilent()
                                     : FunctionsLibrary::CallWithDelay([this] { ResetPlayButton(); }, 0));
}

engine::FrameTask MainSceneController::ResetPlayButtonWhenSilent() {
    do {
        co_await engine::NextFrame{};
    } while (AudioController::Instance() && AudioController::Instance()->IsPlaying());
    ResetPlayButton();
}

void MainSceneController::StopTempCoroutine() { tempCoroutine.Stop(); }

void MainSceneController::ResetPlayButton() {
    if (outputController) outputController->SetPlayButtonState(false);
}

std::string MainSceneController::GetNoteNameWithCurrentNaming(const std::string& name) const {
    if (currentNamingConventionIndex < 0 || size_t(currentNamingConventionIndex) >= namingProperties.size()) return {};
    return namingProperties[size_t(currentNamingConventionIndex)].GetNoteName(name);
}

void MainSceneController::SaveActiveInstrumentIndex(int index) {
    if (keepStoredInstrument) return;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    prefs.SetInt(Constants::ACTIVE_INSTRUMENT_KEY, index);
    prefs.Save();
}

void MainSceneController::SaveActiveNamingIndex(int index) {
    if (keepStoredNaming) return;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    prefs.SetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, index);
    prefs.Save();
}

void MainSceneController::UpdateView() { ShowNote(0); }

void MainSceneController::SetFluteByName(const std::string& name, bool generateKeyboard) {
    for (size_t i = 0; i < flutes.size(); ++i) {
        if (flutes[i].name != name) continue;
        if (!IsUsable(i)) return;
        currentFlute = &flutes[i];
        currentNote = &currentFlute->notes[12];
        currentVariantIndex = 0;
        SaveActiveInstrumentIndex(static_cast<int>(i));
        break;
    }
    if (!currentFlute) return;
    if (outputController) {
        if (outputController->txnNotesType)
            outputController->txnNotesType->SetText(Localization::Get(currentFlute->name));
        outputController->ShowInstrument(currentFlute->name);
        outputController->SetFingeringPageActiveState(false);
        outputController->SetIsFingeringPageActive(false);
    }
    if (inputController) inputController->DisableTopBarTriangles();
    UpdateView();
    if (generateKeyboard && keyboardController) keyboardController->GenerateKeyboard(currentFlute->notes);
}

void MainSceneController::SetNamingByName(const std::string& name) {
    for (size_t i = 0; i < namingProperties.size(); ++i) {
        if (namingProperties[i].name != name) continue;
        currentNamingConventionIndex = static_cast<int>(i);
        SaveActiveNamingIndex(static_cast<int>(i));
        break;
    }
    if (inputController) inputController->DisableTopBarTriangles();
    if (outputController && currentNote) {
        outputController->UpdateNaming(*currentNote, GetNoteNameWithCurrentNaming(currentNote->name));
        outputController->SetIsNamingPageActive(false);
    }
    if (keyboardController) keyboardController->UpdateNaming();
}

void MainSceneController::RateBoxLocalization() {
    RateBox* box = engine::World::Current().FindObjectOfType<RateBox>();
    if (!box) return;
    box->SetTexts(Localization::Get("RateBox title"), Localization::Get("RateBox message"),
                  Localization::Get("RateBox rateButton"), Localization::Get("RateBox postponeButton"),
                  Localization::Get("RateBox rejectButton"));
    box->Initialize();
}

void MainSceneController::ShowReteBox() {
    if (RateBox* box = engine::World::Current().FindObjectOfType<RateBox>()) box->Show(false);
}
