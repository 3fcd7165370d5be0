#pragma once

#include <memory>
#include <vector>

#include "app/chart_views/PanelView.h"
#include "app/listening/NoteListener.h"
#include "engine/core/Json.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// "Play a note, see its fingering": while the view is open it listens to the current sound
// capture (the microphone, or the file of --mic-file, which opens the view at start) and shows
// the nearest note of the current instrument, its name in the current convention, its
// fingering, the frequency and how many cents sharp or flat it is, on a needle. Silence and
// noise show nothing. Listening stops when the view closes or the app is paused; nothing is
// recorded. The view also holds the reference pitch (A = 440, 442, 415), which tunes the
// sounds and the cents alike.
class ListenerView : public PanelView {
    SORVANE_COMPONENT(ListenerView)
public:
    static constexpr double METER_CENTS = 50;  // the meter's half width

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;

    bool Listening() const { return listening; }
    // The listener's state for the state dump.
    engine::Json State() const;

    engine::Ref<engine::Text> txtStatus;
    engine::Ref<engine::Text> txtNote;
    engine::Ref<engine::Text> txtHeard;
    engine::Ref<engine::Text> txtCents;
    engine::Ref<engine::Image> imgFingering;
    engine::Ref<engine::RectTransform> needle;
    engine::Ref<engine::RectTransform> meter;
    // In the order of ReferencePitch::CHOICES.
    std::vector<engine::Ref<engine::Button>> referenceButtons;

protected:
    void Opened() override;
    void Closed() override;

private:
    void StartListening();
    void StopListening();
    void ChooseReference(int hz);
    void ShowReference();
    void ShowHeard();

    std::unique_ptr<NoteListener> listener;
    int listenerRate = 0;
    std::vector<float> samples;
    bool listening = false;
    bool noMicrophone = false;
    bool noPitchLibrary = false;  // aubio could not be loaded: listening cannot start
};
