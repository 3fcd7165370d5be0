#include "app/main_scene/InputController.h"

#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "app/init_scene/AudioController.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/OutputController.h"
#include "app/ui/NoticeBoard.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/OperatingSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/localization/Localization.h"

using A = AnalyticsConstants;

void InputController::Fields(engine::FieldVisitor& v) {
    v.Field("btnNaming", btnNaming);
    v.Field("btnCurrentNote", btnCurrentNote);
    v.Field("btnFingering", btnFingering);
    v.Field("btnYouTube", btnYouTube);
    v.Field("btnPiano", btnPiano);
    v.Field("btnImgPhoto", btnImgPhoto);
    v.Field("btnFlute", btnFlute);
    v.Field("btnPlay", btnPlay);
    v.Field("btnPlayStaff", btnPlayStaff);
    v.Field("btnNotesType", btnNotesType);
    v.Field("btnHideNamingPage", btnHideNamingPage);
    v.Field("btnHideFingeringPage", btnHideFingeringPage);
    v.Field("btnUp", btnUp);
    v.Field("btnDown", btnDown);
    v.Field("btnNextVariant", btnNextVariant);
    v.Field("btnPrevVariant", btnPrevVariant);
    v.Field("backdropFingeringPage", backdropFingeringPage);
    v.Field("backdropNamingPage", backdropNamingPage);
}

namespace {
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (button) button->onClick.AddListener(std::move(handler));
}
void BindAll(const std::vector<engine::Ref<engine::Button>>& buttons, const std::function<void()>& handler) {
    for (auto& b : buttons) Bind(b, handler);
}
}  // namespace

void InputController::Awake() {
    sceneController = GetComponent<MainSceneController>();
    outputController = GetComponent<OutputController>();
    Bind(btnPlay, [this] { OnPlayButtonClick(); });
    Bind(btnPlayStaff, [this] { OnStaffClick(); });
    Bind(btnNextVariant, [this] { OnBtnNextVariantClick(); });
    Bind(btnPrevVariant, [this] { OnBtnPrevVariantClick(); });
    BindAll(btnYouTube, [this] { OnYoutubeButtonClick(); });
    BindAll(btnPiano, [this] { OnPianoButtonClick(); });
    BindAll(btnFingering, [this] { OnFingeringButtonClick(); });
    BindAll(btnNaming, [this] { OnNamingButtonClick(); });
    Bind(btnImgPhoto, [this] { OnBtnImgPhotoClick(); });
    Bind(btnFlute, [this] { OnBtnImgPhotoClick(); });
    Bind(btnCurrentNote, [this] { OnBtnCurrentNoteClick(); });
    Bind(btnHideFingeringPage, [this] { OnHideFingeringPageClick(); });
    Bind(btnHideNamingPage, [this] { OnHideNamingPageClick(); });
    Bind(btnNotesType, [this] { OnBtnNotesTypeClick(); });
    if (backdropFingeringPage) backdropFingeringPage->onClick.AddListener([this] { ClosePage(true); });
    if (backdropNamingPage) backdropNamingPage->onClick.AddListener([this] { ClosePage(false); });
}

void InputController::OnEnable() { BindLongPress(true); }
void InputController::OnDisable() { BindLongPress(false); }

void InputController::BindLongPress(bool bind) {
    auto attach = [bind](engine::ActionEvent<>& event, engine::ActionEvent<>::ListenerId& id, std::function<void()> f) {
        if (bind && id == 0) id = event.AddListener(std::move(f));
        if (!bind && id != 0) {
            event.RemoveListener(id);
            id = 0;
        }
    };
    if (LongPressButton* up = btnUp.Get()) {
        attach(up->OnButtonClickEvent, upClickId, [this] { OnBtnUpClick(); });
        attach(up->OnButtonEvent, upHoldId, [this] { OnBtnUpHold(); });
    }
    if (LongPressButton* down = btnDown.Get()) {
        attach(down->OnButtonClickEvent, downClickId, [this] { OnBtnDownClick(); });
        attach(down->OnButtonEvent, downHoldId, [this] { OnBtnDownHold(); });
    }
}

void InputController::Update() {
    engine::Platform* platform = engine::Platform::Current();
    if (engine::Input::GetKeyUp("Escape")) {
        // The back key: Android keeps the app alive in the background; elsewhere it quits.
        if (platform && engine::ThisOperatingSystem() == engine::OperatingSystem::Android)
            platform->MoveTaskToBack();
        else if (platform)
            platform->Quit();
        return;
    }
    if (engine::Input::GetKeyDown("S") && platform) TakeScreenshot(*platform);
    // A link that the system could not open after all (no browser): said on screen, once.
    if (platform && !platform->TakeFailedUrls().empty()) NoticeBoard::Post(Localization::Get("NoticeLinkFailed"));
    HandleDesktopKeys();
}

void InputController::TakeScreenshot(engine::Platform& platform) {
    bool saved = platform.CaptureScreenshot("test.png");
    NoticeBoard::Post(Localization::Get(saved ? "NoticeScreenshotSaved" : "NoticeScreenshotFailed"));
}

void InputController::HandleDesktopKeys() {
    namespace Input = engine::Input;
    if (Input::GetKeyDown("Right")) OnBtnUpClick();
    if (Input::GetKeyDown("Left")) OnBtnDownClick();
    if (RepeatHeld("Right", rightHeld)) OnBtnUpHold();
    if (RepeatHeld("Left", leftHeld)) OnBtnDownHold();
    if (Input::GetKeyDown("Up")) OnBtnNextVariantClick();
    if (Input::GetKeyDown("Down")) OnBtnPrevVariantClick();
    if (Input::GetKeyDown("Space")) OnPlayButtonClick();
}

bool InputController::RepeatHeld(const char* key, float& heldTime) {
    if (!engine::Input::GetKey(key) || engine::Input::GetKeyDown(key)) {
        heldTime = 0;
        return false;
    }
    heldTime += engine::Time::DeltaTime();
    if (heldTime <= LongPressButton::REPEAT_INTERVAL) return false;
    heldTime = 0;
    return true;
}

void InputController::ClosePage(bool fingering) {
    OutputController* out = outputController.Get();
    if (!out) return;
    if (fingering) {
        out->SetIsFingeringPageActive(false);
        out->SetFingeringPageActiveState(false);
    } else {
        out->SetIsNamingPageActive(false);
        out->SetNamingPageActiveState(false);
    }
}

void InputController::HandlePlayClick() {
    AudioController* audio = AudioController::Instance();
    if (audio && audio->IsPlaying()) {
        if (sceneController) sceneController->StopTempCoroutine();
        if (outputController) outputController->SetPlayButtonState(false);
        audio->Stop();
    } else if (sceneController) {
        sceneController->PlayCurrentNote();
    }
}

void InputController::OnPlayButtonClick() {
    HandlePlayClick();
    AnalyticsManager::LogEvent(A::PlayButtonClick);
}

void InputController::OnStaffClick() {
    HandlePlayClick();
    AnalyticsManager::LogEvent(A::StaffClick);
}

void InputController::OnBtnUpClick() {
    if (sceneController) sceneController->NextNote(true);
    AnalyticsManager::LogEvent(A::NextNoteButtonClick);
}

void InputController::OnBtnUpHold() {
    if (sceneController) sceneController->NextNote(false);
    AnalyticsManager::LogEvent(A::NextNoteButtonHold);
}

void InputController::OnBtnDownClick() {
    if (sceneController) sceneController->PrevNote(true);
    AnalyticsManager::LogEvent(A::PreviousNoteButtonClick);
}

void InputController::OnBtnDownHold() {
    if (sceneController) sceneController->PrevNote(false);
    AnalyticsManager::LogEvent(A::PreviousNoteButtonHold);
}

void InputController::OnBtnNextVariantClick() {
    if (sceneController) sceneController->NextVariant();
    AnalyticsManager::LogEvent(A::NextVariantButtonClick);
}

void InputController::OnBtnPrevVariantClick() {
    if (sceneController) sceneController->PrevVariant();
    AnalyticsManager::LogEvent(A::PreviousVariantButtonClick);
}

void InputController::OnFingeringButtonClick() {
    HandleFingeringClick();
    AnalyticsManager::LogEvent(A::FingeringButtonClick);
}

void InputController::OnNamingButtonClick() {
    HandleNamingClick();
    AnalyticsManager::LogEvent(A::NamingButtonClick);
}

void InputController::OnHideFingeringPageClick() { HandleFingeringClick(); }
void InputController::OnHideNamingPageClick() { HandleNamingClick(); }

void InputController::OnBtnNotesTypeClick() {
    if (outputController && outputController->fingeringPage)
        outputController->fingeringPage->SetActive(!outputController->fingeringPage->ActiveSelf());
    AnalyticsManager::LogEvent(A::InstrumentTypeClick, A::InstrumentType,
                               sceneController ? sceneController->CurrentFluteName() : std::string());
}

void InputController::OnBtnCurrentNoteClick() {
    if (outputController && outputController->namingPage)
        outputController->namingPage->SetActive(!outputController->namingPage->ActiveSelf());
    AnalyticsManager::LogEvent(A::NoteNameClick);
}

void InputController::OnBtnImgPhotoClick() {
    if (outputController) outputController->ToggleInstrumentDisplaying();
    AnalyticsManager::LogEvent(A::InstrumentImageClick);
}

void InputController::OnYoutubeButtonClick() {
    AnalyticsManager::LogEvent(A::YoutubeButtonClick, A::Language, Localization::CurrentLanguageName());
    AnalyticsManager::ForceSendEvents();
    engine::Platform* platform = engine::Platform::Current();
    if (platform && !platform->OpenURL(Localization::Get("YoutubeLink")))
        NoticeBoard::Post(Localization::Get("NoticeLinkFailed"));
}

void InputController::OnPianoButtonClick() {
    if (outputController) outputController->ShowHidePiano();
    AnalyticsManager::LogEvent(A::PianoButtonClick);
}

void InputController::HandleFingeringClick() {
    OutputController* out = outputController.Get();
    if (!out) return;
    out->SetIsFingeringPageActive(!out->IsFingeringPageActive());
    if (out->IsNamingPageActive()) {
        out->SetIsNamingPageActive(false);
        if (out->namingPage) out->namingPage->SetActive(false);
    }
    if (out->fingeringPage) out->fingeringPage->SetActive(out->IsFingeringPageActive());
}

void InputController::HandleNamingClick() {
    OutputController* out = outputController.Get();
    if (!out) return;
    out->SetIsNamingPageActive(!out->IsNamingPageActive());
    if (out->IsFingeringPageActive()) {
        out->SetIsFingeringPageActive(false);
        if (out->fingeringPage) out->fingeringPage->SetActive(false);
    }
    if (out->namingPage) out->namingPage->SetActive(out->IsNamingPageActive());
}

void InputController::DisableTopBarTriangles() {
    for (auto* list : {&btnNaming, &btnFingering})
        for (auto& b : *list)
            if (b) {
                if (engine::GameObject* triangle = b->GetGameObject()->Child(0)) triangle->SetActive(false);
            }
}
