#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/Singleton.h"
#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "engine/core/FrameTask.h"
#include "engine/core/TaskScheduler.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"

class InputController;
class KeyboardController;
class OutputController;

// Holds the user's selection in the main scene (instrument, note, fingering variant,
// naming convention), runs the scene's start sequence, steps through notes and variants,
// plays the current note and keeps the chosen instrument and convention in the preferences.
class MainSceneController : public Singleton<MainSceneController> {
    SORVANE_COMPONENT(MainSceneController)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void NextNote(bool playOnSwitch);
    void PrevNote(bool playOnSwitch);
    void NextVariant();
    void PrevVariant();
    void SetNoteByName(const std::string& name);
    void PlayCurrentNote();
    // Plays the current note held (a piano key that is down): it sounds until the audio
    // controller releases it and rings out, and the play button shows stop until it is silent.
    void HoldCurrentNote();
    void StopTempCoroutine();
    std::string GetNoteNameWithCurrentNaming(const std::string& name) const;
    void UpdateView();
    void SetFluteByName(const std::string& name, bool generateKeyboard);
    void SetNamingByName(const std::string& name);

    const Flute* CurrentFlute() const { return currentFlute; }
    const Note* CurrentNote() const { return currentNote; }
    std::string CurrentFluteName() const;
    std::string CurrentNamingConvention() const;
    int CurrentVariantIndex() const { return currentVariantIndex; }
    const std::vector<Flute>& Flutes() const { return flutes; }
    const std::vector<NamingConventionProperty>& NamingProperties() const { return namingProperties; }

    std::shared_ptr<engine::Template> flutesFingeringPrefab;
    engine::Ref<engine::RectTransform> flutesFingeringListParent;
    std::shared_ptr<engine::Template> namingPrefab;
    engine::Ref<engine::RectTransform> namingListParent;
    // A label that tells the user when the chart data could not be loaded.
    engine::Ref<engine::GameObject> dataErrorMessage;

private:
    void ShowNote(int variant);
    void StepNote(int direction, bool playOnSwitch);
    void ResetPlayButton();
    engine::FrameTask ResetPlayButtonWhenSilent();
    void SaveActiveInstrumentIndex(int index);
    void SaveActiveNamingIndex(int index);
    void ShowReteBox();
    void RateBoxLocalization();
    // A stored list position that the loaded list does not have, or whose entry cannot be
    // shown, falls back to the default position, then to the first usable one (none when no
    // entry is usable), with a warning.
    static std::optional<size_t> RestoredPosition(int stored, int fallback, size_t count, const char* what,
                                                  const std::function<bool(size_t)>& usable);
    // The phrase naming why an instrument cannot be shown; empty when it can.
    static std::string UnusableReason(const Flute& flute);
    bool IsUsable(size_t position) const;
    bool LoadDocuments();

    std::vector<Flute> flutes;
    std::vector<NamingConventionProperty> namingProperties;
    Flute* currentFlute = nullptr;
    const Note* currentNote = nullptr;
    engine::Ref<OutputController> outputController;
    engine::Ref<KeyboardController> keyboardController;
    int currentVariantIndex = 0;
    int currentNamingConventionIndex = 0;
    engine::TaskHandle tempCoroutine;
    engine::TaskHandle rateBoxCall;
    engine::Ref<InputController> inputController;
    // While the start applies a choice it fell back to, the stored one is left as it is.
    bool keepStoredInstrument = false;
    bool keepStoredNaming = false;
};
