#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/common/Constants.h"
#include "app/common/Singleton.h"
#include "app/records/Note.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One instrument's picture with its hole markers; the view shows the current instrument's.
struct InstrumentView {
    std::string fluteName;
    engine::Ref<engine::GameObject> picture;
    engine::Ref<engine::RectTransform> rect;  // turns with the display mode
    std::vector<engine::Ref<engine::GameObject>> holes;
    void Fields(engine::FieldVisitor& v);
};

// The main scene's view: shows the note that the main scene controller hands it (holes,
// half holes, staff note, name, variant counter, photo), switches the play button's
// picture, keeps the open flags of the two picker pages, turns the instrument picture
// between its two display modes and shows or hides the piano panel.
class OutputController : public Singleton<OutputController> {
    SORVANE_COMPONENT(OutputController)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void SetCurrentNote(const Note& note, const std::string& namingByConvention, int variant);
    void UpdateNaming(const Note& note, const std::string& namingByConvention);
    void LoadStaffNotes();
    void SetPlayButtonState(bool isPlaying);
    void DisableHolesAll();
    void ResetHoles();
    void UpdateFluteName(const std::string& text);
    void SetFingeringPageActiveState(bool isActive);
    void SetNamingPageActiveState(bool isActive);
    bool IsNamingPageActive() const { return isNamingPageActive; }
    void SetIsNamingPageActive(bool value) { isNamingPageActive = value; }
    bool IsFingeringPageActive() const { return isFingeringPageActive; }
    void SetIsFingeringPageActive(bool value) { isFingeringPageActive = value; }

    // Shows the picture of an instrument (its markers become `holes`) in the current display
    // mode; an instrument without a picture of its own keeps the one shown.
    void ShowInstrument(const std::string& fluteName);
    void ToggleInstrumentDisplaying();
    void ShowHidePiano();
    bool IsPianoShown() const { return isPianoShown; }
    InstrumentDisplayKind DisplayMode() const { return _displayMode; }

    // Note display.
    engine::Ref<engine::Text> txtCurrentNote;
    std::vector<engine::Ref<engine::GameObject>> holes;
    engine::Ref<engine::Image> imgPhoto;
    engine::Ref<engine::GameObject> variantsPanel;
    engine::Ref<engine::Text> txtVariant;
    engine::Ref<engine::Text> txnNotesType;
    engine::Ref<engine::GameObject> fingeringPage;
    engine::Ref<engine::GameObject> namingPage;
    engine::Ref<engine::Transform> staffNotesParent;
    engine::Ref<engine::Image> btnPlayImage;
    std::shared_ptr<engine::Sprite> playButtonImage;
    std::shared_ptr<engine::Sprite> stopButtonImage;
    engine::Ref<engine::GameObject> textPositionCamera3D;
    // Display modes and piano panel.
    engine::Ref<engine::GameObject> piano;
    std::vector<engine::Ref<engine::GameObject>> toDisablePianoObjects;
    std::vector<engine::Ref<engine::RectTransform>> toRepositionPianoObjects;
    std::vector<engine::Vec2> objectsPianoPositions;
    std::vector<engine::Vec2> newObjectsPianoPositions;
    engine::Ref<engine::RectTransform> rectBtnImgPhoto;
    engine::Ref<engine::RectTransform> rectFlute;
    std::vector<InstrumentView> instruments;

private:
    void EnableHoles(const std::vector<int>& list, bool isHalf);
    void SetHoleState(int index, bool isActive, bool isHalf);
    void DisableStaffNotesAll();
    void SetStaffNoteState(const std::string& staffNoteName);
    std::shared_ptr<engine::Sprite> GetPhotoByName(const std::string& name) const;
    void ApplyInstrumetRotation();
    void ApplyPivots();
    // The hole numbers of a fingering's tokens that name an existing hole; the others are
    // reported once and skipped, so the rest of the fingering is still shown.
    std::vector<int> ValidHoles(const std::vector<std::string>& tokens, const std::string& fingering) const;
    void ShowVariantCounter(const Note& note, int variant);

    std::vector<std::shared_ptr<engine::Sprite>> flutePhotos;
    // Every sprite of this resource folder joins flutePhotos at creation ("FlutePhotos/").
    std::string flutePhotosFolder;

    std::vector<engine::Ref<engine::GameObject>> staffNotes;
    std::vector<std::string> halfHolesIndexes;
    std::vector<std::string> wholeHolesIndexes;
    bool isNamingPageActive = false;
    bool isFingeringPageActive = false;
    bool isPianoShown = false;
    bool _isRotated = false;
    InstrumentDisplayKind _displayMode = InstrumentDisplayKind::Normal;
    const int _displayModeCount = 2;
};
