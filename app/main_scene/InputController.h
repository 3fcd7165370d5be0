#pragma once
#include <vector>

#include "app/main_scene/LongPressButton.h"
#include "app/ui/BackdropButton.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace engine {
class Platform;
}
class MainSceneController;
class OutputController;

// Binds the main scene's buttons and the back and "S" keys to the selection, the note
// display and the sound, and reports every user action to analytics. On a desktop the arrow
// keys step notes (left, right; held, they run on as a held button does) and variants (up,
// down) as the buttons do, Space plays and stops, and a tap on a page's backdrop closes it.
class InputController : public engine::Component {
    SORVANE_COMPONENT(InputController)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandlePlayClick();
    void OnPlayButtonClick();
    void OnStaffClick();
    void DisableTopBarTriangles();
    void OnYoutubeButtonClick();
    void OnPianoButtonClick();

    std::vector<engine::Ref<engine::Button>> btnNaming;
    engine::Ref<engine::Button> btnCurrentNote;
    std::vector<engine::Ref<engine::Button>> btnFingering;
    std::vector<engine::Ref<engine::Button>> btnYouTube;
    std::vector<engine::Ref<engine::Button>> btnPiano;
    engine::Ref<engine::Button> btnImgPhoto;
    engine::Ref<engine::Button> btnFlute;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnPlayStaff;
    engine::Ref<engine::Button> btnNotesType;
    engine::Ref<engine::Button> btnHideNamingPage;
    engine::Ref<engine::Button> btnHideFingeringPage;
    engine::Ref<LongPressButton> btnUp;
    engine::Ref<LongPressButton> btnDown;
    engine::Ref<engine::Button> btnNextVariant;
    engine::Ref<engine::Button> btnPrevVariant;
    engine::Ref<BackdropButton> backdropFingeringPage;
    engine::Ref<BackdropButton> backdropNamingPage;

private:
    void OnBtnUpClick();
    void OnBtnUpHold();
    void OnBtnDownClick();
    void OnBtnDownHold();
    void OnBtnNextVariantClick();
    void OnBtnPrevVariantClick();
    void OnFingeringButtonClick();
    void OnNamingButtonClick();
    void OnHideFingeringPageClick();
    void OnHideNamingPageClick();
    void OnBtnNotesTypeClick();
    void OnBtnCurrentNoteClick();
    void OnBtnImgPhotoClick();
    void HandleFingeringClick();
    void HandleNamingClick();
    void BindLongPress(bool bind);
    void HandleDesktopKeys();
    // Repeats a held arrow key as a held note button repeats; true when a repeat is due.
    bool RepeatHeld(const char* key, float& heldTime);
    void ClosePage(bool fingering);
    void TakeScreenshot(engine::Platform& platform);

    float rightHeld = 0, leftHeld = 0;

    engine::ActionEvent<>::ListenerId upClickId = 0, upHoldId = 0, downClickId = 0, downHoldId = 0;
    engine::Ref<MainSceneController> sceneController;
    engine::Ref<OutputController> outputController;
};
