/*
 * Runs the sound capture while the panel is open and shows what NoteListener makes of it.
 * StartListening checks the pitch library, starts the capture and prepares the listener; Update
 * then passes it the selected flute's notes and the new samples in each frame, and ShowHeard turns
 * its current result into texts, picture and needle. The listening flag ties these together: it is
 * set once the capture runs and cleared by StopListening, which closing, disabling and pausing
 * share. While it is off, ShowHeard and State treat nothing as heard.
 */
#include "app/chart_views/ListenerView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/chart_print/ChartContent.h"
#include "app/chart_views/ReferencePitch.h"
#include "app/chart_views/SelectedChart.h"
#include "app/listening/AubioLibrary.h"
#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Tidy.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldVisitor.h"

namespace {

constexpr const char* PITCH_LIBRARY_MISSING = "Listening needs libaubio, which is not installed.";

// The palette's primary, ink and muted text.
constexpr engine::Color CHOSEN{0x2E / 255.0f, 0x7D / 255.0f, 0x6B / 255.0f};
constexpr engine::Color INK{0x2B / 255.0f, 0x2A / 255.0f, 0x33 / 255.0f};
constexpr engine::Color MUTED{0x8C / 255.0f, 0x84 / 255.0f, 0x78 / 255.0f};

// Whole cents with their sign; in tune reads 0.
std::string Signed(double cents) {
    // Rounded before the sign is chosen, so -0.4 reads "0" rather than a signed zero, and -12.6
    // reads as minus 13.
    const long whole = std::lround(cents);
    return whole == 0 ? "0" : (whole > 0 ? "+" : "\u2212") + std::to_string(std::labs(whole));
}

}  // namespace

void ListenerView::Fields(engine::FieldVisitor& v) {
    PanelView::Fields(v);
    v.Field("txtStatus", txtStatus);
    v.Field("txtNote", txtNote);
    v.Field("txtHeard", txtHeard);
    v.Field("txtCents", txtCents);
    v.Field("imgFingering", imgFingering);
    v.Field("needle", needle);
    v.Field("meter", meter);
    v.Field("referenceButtons", referenceButtons);
    v.Field("listening", listening, {.runtime = true});
}

void ListenerView::Start() {
    PanelView::Start();
    // Applied at start, whether or not the view is ever opened, because the reference also tunes
    // the app's own sounds.
    ReferencePitch::Apply(ReferencePitch::Stored());
    // Stops at the shorter of the two lists, so a scene may have fewer buttons than there are
    // choices.
    for (size_t i = 0; i < referenceButtons.size() && i < ReferencePitch::CHOICES.size(); ++i) {
        const int hz = ReferencePitch::CHOICES[i];
        if (referenceButtons[i]) referenceButtons[i]->onClick.AddListener([this, hz] { ChooseReference(hz); });
    }
    engine::AudioCapture* capture = engine::AudioCapture::Current();
    // Comes last, so that the buttons and the reference pitch are set up before Opened starts to
    // listen.
    if (capture && capture->HeardAtStart()) Open();
}

void ListenerView::Opened() {
    ShowReference();
    StartListening();
    // Follows StartListening because the status text depends on the flags that it sets.
    ShowHeard();
}

void ListenerView::Closed() { StopListening(); }

void ListenerView::OnDisable() { StopListening(); }

void ListenerView::OnApplicationPause(bool paused) {
    if (paused) {
        StopListening();
    } else if (IsOpen()) {
        StartListening();
    }
}

void ListenerView::StartListening() {
    // Checked before the capture, so that the microphone isn't started when nothing could analyse
    // its sound. The error is logged at the first attempt only; later openings just show the
    // status text.
    if (engine::Result<void> pitch = PitchDetector::Available(); !pitch) {
        if (!noPitchLibrary) engine::Log::Error(pitch.Error());
        noPitchLibrary = true;
        return;
    }
    engine::AudioCapture* capture = engine::AudioCapture::Current();
    // Worked out anew at each start, so a microphone that was missing before can be found when the
    // view is opened again.
    noMicrophone = !capture || !capture->Start();
    listening = !noMicrophone;
    if (!listening) return;
    // A listener is built for one sample rate. It is kept between openings and replaced only when
    // the capture's rate differs, say 48000 after 44100.
    if (!listener || listenerRate != capture->SampleRate()) {
        listener = std::make_unique<NoteListener>(capture->SampleRate());
        listenerRate = capture->SampleRate();
    }
    // A reused listener starts afresh, and takes the reference pitch that may have been chosen
    // while there was none to tell.
    listener->Reset();
    listener->SetReferencePitch(ReferencePitch::Stored());
}

void ListenerView::StopListening() {
    // Stops the capture only if this view started it, so closing and then disabling the view does
    // not stop it twice.
    if (listening)
        if (engine::AudioCapture* capture = engine::AudioCapture::Current()) capture->Stop();
    listening = false;
    if (listener) listener->Reset();
}

void ListenerView::ChooseReference(int hz) {
    // Has to precede ShowReference, which reads the stored pitch. Without a listener the choice
    // isn't lost: StartListening reads it from the store too.
    ReferencePitch::Choose(hz);
    if (listener) listener->SetReferencePitch(hz);
    ShowReference();
}

void ListenerView::ShowReference() {
    const int chosen = ReferencePitch::Stored();
    for (size_t i = 0; i < referenceButtons.size() && i < ReferencePitch::CHOICES.size(); ++i) {
        engine::Button* button = referenceButtons[i].Get();
        auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
        if (image) image->SetColor(ReferencePitch::CHOICES[i] == chosen ? CHOSEN : engine::Color::White());
    }
}

void ListenerView::Update() {
    // The open button's press comes a tenth of a second or so before its click: enough to load
    // aubio on a worker meanwhile, so that listening starts without a stall.
    if (!IsOpen() && btnOpen && btnOpen->IsPressed()) AubioLibrary::LoadAhead();
    if (!listening || !listener) return;
    engine::AudioCapture* capture = engine::AudioCapture::Current();
    if (!capture) return;
    SelectedChart chart = SelectedChart::Current();
    // Set before Hear in every frame, so that new samples are matched against the instrument
    // selected now, even if it changed while the view was open.
    listener->SetNotes(chart.flute ? &chart.flute->notes : nullptr);
    samples.clear();
    capture->Take(engine::Time::UnscaledDeltaTime(), samples);
    listener->Hear(samples);
    ShowHeard();
}

void ListenerView::ShowHeard() {
    const std::optional<NoteListener::Heard> heard =
        listener && listening ? listener->Current() : std::optional<NoteListener::Heard>{};
    if (txtStatus) {
        // The missing library is named first: StartListening returns before it tries the
        // microphone in that case, so noMicrophone says nothing about that attempt.
        txtStatus->SetText(noPitchLibrary ? ChartContent::Phrase("ListenerNoPitchLibrary", PITCH_LIBRARY_MISSING)
                           : noMicrophone ? ChartContent::Phrase("ListenerNoMicrophone", "No microphone to listen to.")
                           : heard        ? ""
                                          : ChartContent::Phrase("ListenerPrompt", "Play a note\u2026"));
    }
    const Note* shown = heard ? heard->shown : nullptr;
    SelectedChart chart = SelectedChart::Current();
    if (txtNote) {
        txtNote->SetText(!shown ? "" : chart.convention ? chart.convention->GetNoteName(shown->name) : shown->name);
        // A note out of range shows its fingering an octave within, in a lighter ink.
        txtNote->SetColor(heard && !heard->inRange ? MUTED : INK);
    }
    if (txtHeard) {
        std::string text;
        if (heard) {
            char hz[32];
            std::snprintf(hz, sizeof hz, "%.1f Hz", heard->hz);
            // This line names the note that sounded, as the data spells it, whereas txtNote names
            // the one whose fingering is shown, in the chosen convention. For a note out of range
            // the two differ in octave.
            const std::string name =
                heard->inRange
                    ? heard->noteName
                    : FillPhrase(ChartContent::Phrase("ListenerOutOfRange", "{0} is out of range"), {heard->noteName});
            text = name + "  \u00B7  " + hz;
        }
        txtHeard->SetText(text);
    }
    if (txtCents)
        txtCents->SetText(heard ? FillPhrase(ChartContent::Phrase("ListenerCents", "{0} cents"), {Signed(heard->cents)})
                                : "");
    if (imgFingering) {
        std::shared_ptr<engine::Sprite> photo;
        engine::ResourceStore* store = engine::ResourceStore::Current();
        // The front variant is the standard fingering; a note without variants gets no picture.
        if (shown && store && !shown->noteVariants.empty())
            photo = store->Load<engine::Sprite>("FlutePhotos/" + shown->noteVariants.front().photoName);
        // An image without a picture would draw a white box.
        imgFingering->GetGameObject()->SetActive(photo != nullptr);
        imgFingering->SetSprite(std::move(photo));
    }
    if (needle) {
        needle->GetGameObject()->SetActive(heard.has_value());
        // Maps cents to an offset from the meter's centre. With a meter 400 wide, half is 200: 25
        // cents give 100, -10 give -40, and 80 are clamped to 50 and give 200, the edge. Without a
        // meter the needle stays at the centre.
        const double half = meter ? meter->RectWidth() / 2 : 0;
        const double cents = heard ? std::clamp(heard->cents, -METER_CENTS, METER_CENTS) : 0;
        needle->SetAnchoredPosition({static_cast<float>(cents / METER_CENTS * half), 0});
    }
}

engine::Json ListenerView::State() const {
    // Every key is present from the start, with null for what isn't heard, so a reader of the dump
    // finds the same shape whether or not a note sounds.
    engine::Json state = {{"listening", listening}, {"referencePitch", ReferencePitch::Stored()},
                          {"frequency", nullptr},   {"note", nullptr},
                          {"cents", nullptr},       {"inRange", nullptr},
                          {"shownNote", nullptr}};
    const std::optional<NoteListener::Heard> heard =
        listener && listening ? listener->Current() : std::optional<NoteListener::Heard>{};
    if (heard) {
        // Rounded to hundredths of a hertz, and the cents below to tenths: 440.126 becomes 440.13,
        // and 3.14 cents become 3.1.
        state["frequency"] = engine::Tidy(std::round(heard->hz * 100) / 100);
        state["note"] = heard->noteName;
        state["cents"] = engine::Tidy(std::round(heard->cents * 10) / 10);
        state["inRange"] = heard->inRange;
        state["shownNote"] = heard->shown ? engine::Json(heard->shown->name) : engine::Json(nullptr);
    }
    return state;
}
