#include "app/main_scene/OutputController.h"

#include <algorithm>

#include "app/records/Fingering.h"
#include "app/three_d/Manager3dMode.h"
#include "app/three_d/Manager3dVersion.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/localization/Localization.h"

namespace {

// Rotations of the display modes about the axis into the screen, in degrees.
struct DisplayAngles {
    float holes, photoButton, flute, pivotY;
};
constexpr DisplayAngles kNormalAngles{180, 180, 183, 0};
constexpr DisplayAngles kRotatedAngles{0, 0, 0, 1};

void SetWorldAngle(engine::Transform* t, float degrees) {
    if (t) t->SetRotation(engine::Quat::Euler(0, 0, degrees));
}

}  // namespace

void OutputController::Fields(engine::FieldVisitor& v) {
    v.Field("txtCurrentNote", txtCurrentNote);
    v.Field("holes", holes);
    v.Field("imgPhoto", imgPhoto);
    v.Field("variantsPanel", variantsPanel);
    v.Field("txtVariant", txtVariant);
    v.Field("txnNotesType", txnNotesType);
    v.Field("fingeringPage", fingeringPage);
    v.Field("namingPage", namingPage);
    v.Field("staffNotesParent", staffNotesParent);
    v.Field("btnPlayImage", btnPlayImage);
    v.Field("playButtonImage", playButtonImage);
    v.Field("stopButtonImage", stopButtonImage);
    v.Field("textPositionCamera3D", textPositionCamera3D);
    v.Field("flutePhotos", flutePhotos);
    v.Field("flutePhotosFolder", flutePhotosFolder);
    v.Field("piano", piano);
    v.Field("toDisablePianoObjects", toDisablePianoObjects);
    v.Field("toRepositionPianoObjects", toRepositionPianoObjects);
    v.Field("objectsPianoPositions", objectsPianoPositions);
    v.Field("newObjectsPianoPositions", newObjectsPianoPositions);
    v.Field("rectBtnImgPhoto", rectBtnImgPhoto);
    v.Field("rectFlute", rectFlute);
    v.Field("instruments", instruments);
    v.Field("staffNotes", staffNotes, {.runtime = true});
    v.Field("halfHolesIndexes", halfHolesIndexes, {.runtime = true});
    v.Field("wholeHolesIndexes", wholeHolesIndexes, {.runtime = true});
    v.Field("isNamingPageActive", isNamingPageActive, {.runtime = true});
    v.Field("isFingeringPageActive", isFingeringPageActive, {.runtime = true});
    v.Field("isPianoShown", isPianoShown, {.runtime = true});
    v.Field("_isRotated", _isRotated, {.runtime = true});
    v.Field("_displayMode", _displayMode, {.runtime = true});
}

void InstrumentView::Fields(engine::FieldVisitor& v) {
    v.Field("fluteName", fluteName);
    v.Field("picture", picture);
    v.Field("rect", rect);
    v.Field("holes", holes);
}

void OutputController::ShowInstrument(const std::string& fluteName) {
    auto match = std::find_if(instruments.begin(), instruments.end(),
                              [&](const InstrumentView& view) { return view.fluteName == fluteName; });
    if (match == instruments.end()) return;
    // Instruments may share a picture (the two sopranos): it is shown when it is the match's.
    for (auto& view : instruments)
        if (view.picture) view.picture->SetActive(view.picture == match->picture);
    holes = match->holes;
    rectFlute = match->rect;
    ApplyInstrumetRotation();
    ApplyPivots();
    // In the 3D variant the instrument's 3D model and its hole markers take the picture's place.
    if (Manager3dMode* manager = Manager3dMode::Instance()) manager->ShowInstrument(fluteName);
}

void OutputController::Awake() {
    if (Manager3dVersion* variant = Manager3dVersion::InScene(); variant && variant->Is3D && textPositionCamera3D)
        textPositionCamera3D->SetActive(true);
    if (flutePhotosFolder.empty()) return;
    if (engine::ResourceStore* store = engine::ResourceStore::Current())
        for (auto& r : store->LoadAll(engine::Sprite::ResourceKind, flutePhotosFolder))
            if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(r)) flutePhotos.push_back(sprite);
}

void OutputController::SetCurrentNote(const Note& note, const std::string& namingByConvention, int variant) {
    if (variant < 0 || size_t(variant) >= note.noteVariants.size()) {
        engine::Log::Error("Note \"" + note.name + "\" has no fingering " + std::to_string(variant));
        return;
    }
    const NoteVariants& v = note.noteVariants[size_t(variant)];
    if (Manager3dMode* manager = Manager3dMode::Instance()) manager->PlayNote(v.holesIndexes);
    UpdateNaming(note, namingByConvention);
    DisableHolesAll();
    if (!v.holesIndexes.empty()) {
        halfHolesIndexes.clear();
        wholeHolesIndexes.clear();
        for (const FingeringToken& token : ParseFingering(v.holesIndexes).tokens)
            (token.halfClosed ? halfHolesIndexes : wholeHolesIndexes).emplace_back(token.number);
        if (!halfHolesIndexes.empty()) EnableHoles(ValidHoles(halfHolesIndexes, v.holesIndexes), true);
        if (!wholeHolesIndexes.empty()) EnableHoles(ValidHoles(wholeHolesIndexes, v.holesIndexes), false);
    }
    // The counter follows every note shown, an all-open fingering included.
    ShowVariantCounter(note, variant);
    DisableStaffNotesAll();
    SetStaffNoteState(note.staffNoteName);
    if (imgPhoto) imgPhoto->SetSprite(GetPhotoByName(v.photoName));
}

void OutputController::ShowVariantCounter(const Note& note, int variant) {
    if (note.noteVariants.size() > 1) {
        if (variantsPanel) variantsPanel->SetActive(true);
        // "Variant 2 of 3": the phrase, the number, then the count in the language's own words.
        std::string ofCount = Localization::Get("VariantOf");
        if (size_t at = ofCount.find("{0}"); at != std::string::npos)
            ofCount.replace(at, 3, std::to_string(note.noteVariants.size()));
        if (txtVariant) txtVariant->SetText(Localization::Get("Variant") + std::to_string(variant + 1) + ofCount);
    } else if (variantsPanel) {
        variantsPanel->SetActive(false);
    }
}

std::vector<int> OutputController::ValidHoles(const std::vector<std::string>& tokens,
                                              const std::string& fingering) const {
    std::vector<int> valid;
    for (const std::string& token : tokens) {
        std::optional<int> hole = ParseHoleNumber(token);
        if (hole && size_t(*hole) < holes.size())
            valid.push_back(*hole);
        else
            engine::Log::Warning("Fingering \"" + fingering + "\": \"" + token + "\" names no hole; skipped");
    }
    return valid;
}

void OutputController::UpdateNaming(const Note&, const std::string& namingByConvention) {
    if (namingPage) namingPage->SetActive(false);
    if (txtCurrentNote) txtCurrentNote->SetText(namingByConvention);
}

void OutputController::LoadStaffNotes() {
    engine::Transform* parent = staffNotesParent.Get();
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) staffNotes.emplace_back(parent->GetChild(i)->GetGameObject());
}

void OutputController::SetPlayButtonState(bool isPlaying) {
    if (btnPlayImage) btnPlayImage->SetSprite(isPlaying ? stopButtonImage : playButtonImage);
}

void OutputController::EnableHoles(const std::vector<int>& list, bool isHalf) {
    for (int n : list) SetHoleState(n, true, isHalf);
}

void OutputController::DisableHolesAll() {
    for (size_t i = 0; i < holes.size(); ++i) SetHoleState(static_cast<int>(i), false, false);
}

void OutputController::SetHoleState(int index, bool isActive, bool isHalf) {
    if (index < 0 || size_t(index) >= holes.size() || !holes[size_t(index)]) return;
    engine::GameObject* cover = holes[size_t(index)]->Child(1);
    if (!cover) return;
    cover->SetActive(isActive);
    if (engine::GameObject* half = cover->Child(0)) half->SetActive(isHalf);
    if (engine::GameObject* full = cover->Child(1)) full->SetActive(!isHalf);
}

void OutputController::ResetHoles() {
    DisableHolesAll();
    if (!halfHolesIndexes.empty()) EnableHoles(ValidHoles(halfHolesIndexes, "(last fingering)"), true);
    if (!wholeHolesIndexes.empty()) EnableHoles(ValidHoles(wholeHolesIndexes, "(last fingering)"), false);
}

void OutputController::DisableStaffNotesAll() {
    for (auto& s : staffNotes)
        if (s) s->SetActive(false);
}

void OutputController::SetStaffNoteState(const std::string& staffNoteName) {
    for (auto& s : staffNotes) {
        if (s && s->Name() == staffNoteName) {
            s->SetActive(true);
            return;
        }
    }
}

std::shared_ptr<engine::Sprite> OutputController::GetPhotoByName(const std::string& name) const {
    for (auto& sprite : flutePhotos)
        if (sprite && sprite->Name() == name) return sprite;
    return nullptr;
}

void OutputController::UpdateFluteName(const std::string& text) {
    if (txnNotesType) txnNotesType->SetText(text);
}

void OutputController::SetFingeringPageActiveState(bool isActive) {
    if (fingeringPage) fingeringPage->SetActive(isActive);
}

void OutputController::SetNamingPageActiveState(bool isActive) {
    if (namingPage) namingPage->SetActive(isActive);
}

void OutputController::ToggleInstrumentDisplaying() {
    _displayMode = static_cast<InstrumentDisplayKind>((static_cast<int>(_displayMode) + 1) % _displayModeCount);
    _isRotated = _displayMode == InstrumentDisplayKind::Rotated;
    ApplyInstrumetRotation();
    ApplyPivots();
}

void OutputController::ApplyPivots() {
    float pivotY = (_isRotated ? kRotatedAngles : kNormalAngles).pivotY;
    if (!rectFlute) return;
    rectFlute->SetPivot({rectFlute->Pivot().x, pivotY});
    if (rectBtnImgPhoto) rectBtnImgPhoto->SetPivot({rectFlute->Pivot().x, pivotY});
}

void OutputController::ApplyInstrumetRotation() {
    const DisplayAngles& a = _isRotated ? kRotatedAngles : kNormalAngles;
    // The picture turns first: hole markers placed on it keep the world angles set after.
    SetWorldAngle(rectFlute.Get(), a.flute);
    for (auto& hole : holes)
        if (hole) SetWorldAngle(hole->GetTransform(), a.holes);
    SetWorldAngle(rectBtnImgPhoto.Get(), a.photoButton);
    if (rectFlute) rectFlute->SetAnchoredPosition({rectFlute->AnchoredPosition().x, Constants::FLUTE_POS_Y_ROTATED});
}

void OutputController::ShowHidePiano() {
    isPianoShown = !isPianoShown;
    if (piano) piano->SetActive(isPianoShown);
    for (auto& o : toDisablePianoObjects)
        if (o) o->SetActive(!isPianoShown);
    const auto& positions = isPianoShown ? newObjectsPianoPositions : objectsPianoPositions;
    for (size_t j = 0; j < toRepositionPianoObjects.size() && j < positions.size(); ++j)
        if (auto& rect = toRepositionPianoObjects[j]) rect->SetAnchoredPosition(positions[j]);
}
