/*
 * Presses, labels and resizes a single piano key. OnEnable looks up the components and controllers
 * that the other methods use, and each of those checks for null, so a key lacking a part skips the
 * work on it. Down and Up guard on isPressed and pass the note to the scene controller and its
 * release to the audio controller. Resize moves one step from the current rectangle and reports
 * the result to the keyboard controller, while SetResizedValues applies sizes it is given and
 * reports nothing.
 */
#include "app/main_scene/KeyProperty.h"

#include <cmath>

#include "app/init_scene/AudioController.h"
#include "app/main_scene/KeyboardController.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/OutputController.h"
#include "engine/scene/FieldVisitor.h"

namespace {

// Single-precision resize steps, as the keyboard's constants define them.
const float BLACK_WIDTH_STEP = Constants::KEYSIZE_CHANGING_STEP * Constants::KEYSIZE_RELATION;
// Rounded because a float quotient can land just beside a whole number. A width range of 60 with a
// step of 5 would give 12 steps, and the black keys then cross their own position range in the
// same 12.
const float RESIZE_STEPS =
    std::nearbyint((Constants::MAX_WHITEKEY_WIDTH - Constants::MIN_WHITEKEY_WIDTH) / Constants::KEYSIZE_CHANGING_STEP);
const float BLACK_X_STEP = (Constants::MAX_BLACKKEY_POSITION_X - Constants::MIN_BLACKKEY_POSITION_X) / RESIZE_STEPS;

}  // namespace

void KeyProperty::Fields(engine::FieldVisitor& v) {
    // "type" names the component itself in scene documents, so the key's colour class is
    // stored as "keyType".
    v.Field("keyType", type);
    v.Field("midiKey", midiKey);
    v.Field("noteName", noteName);
    v.Field("writtenOctave", writtenOctave, {.runtime = true});
    v.Field("txtNoteName", txtNoteName, {.runtime = true});
    v.Field("isPressed", isPressed, {.runtime = true});
    v.Field("newWidthX", newWidthX, {.runtime = true});
    v.Field("newPositionX", newPositionX, {.runtime = true});
}

void KeyProperty::OnEnable() {
    txtNoteName = GetGameObject()->GetComponentInChildren<engine::Text>(true);
    // Only direct children are searched, and if several are named "Octave" the last one is used.
    for (size_t i = 0; i < GetTransform()->ChildCount(); ++i)
        if (engine::GameObject* child = GetTransform()->GetChild(i)->GetGameObject(); child->Name() == "Octave")
            txtOctave = child->GetComponent<engine::Text>();
    sceneController = MainSceneController::Instance();
    outputController = OutputController::Instance();
    rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    keyboardController = KeyboardController::Instance();
    boxCollider = GetComponent<engine::BoxCollider2D>();
    image = GetComponent<engine::Image>();
}

void KeyProperty::Down() {
    // A second Down before Up is ignored, so the note is not started again.
    if (isPressed) return;
    isPressed = true;
    if (image) image->SetColor(type == KeyType::White ? WHITE_PRESSED : BLACK_PRESSED);
    if (sceneController) {
        // HoldCurrentNote takes no argument, so this key's note has to be made current first.
        sceneController->SetNoteByName(noteName);
        sceneController->HoldCurrentNote();
    }
}

void KeyProperty::Up() {
    // ReleaseKeys calls Up on every key of the keyboard; without this guard the keys that were not
    // pressed would also release the held sound.
    if (!isPressed) return;
    isPressed = false;
    if (image) image->SetColor(type == KeyType::White ? WHITE_RELEASED : BLACK_RELEASED);
    // The note rings out from where it is; the play button turns back once it is silent.
    if (AudioController* audio = AudioController::Instance()) audio->ReleaseHeld();
}

void KeyProperty::SetNoteNameTxt(const std::string& text) {
    if (!txtNoteName) return;
    std::string shown = text;
    if (size_t slash = shown.find('/'); type == KeyType::Black && slash != std::string::npos) shown[slash] = '\n';
    txtNoteName->SetText(shown);
}

void KeyProperty::SetOctaveTxt(const std::string& text) {
    if (txtOctave) txtOctave->SetText(text);
}

void KeyProperty::Resize(bool isIncreasing) {
    if (type == KeyType::White)
        ResizeWhite(isIncreasing);
    else
        ResizeBlack(isIncreasing);
}

void KeyProperty::ResizeWhite(bool isIncreasing) {
    if (!rectTransform) return;
    float width = rectTransform->RectWidth();
    newWidthX = isIncreasing ? width + Constants::KEYSIZE_CHANGING_STEP : width - Constants::KEYSIZE_CHANGING_STEP;
    // The limit is checked only in the direction of the step, so the last step may be shorter than
    // the others.
    if (isIncreasing && newWidthX > Constants::MAX_WHITEKEY_WIDTH) newWidthX = Constants::MAX_WHITEKEY_WIDTH;
    if (!isIncreasing && newWidthX < Constants::MIN_WHITEKEY_WIDTH) newWidthX = Constants::MIN_WHITEKEY_WIDTH;
    SetWidth(newWidthX);
    // A zero tells the keyboard controller to leave that stored value alone; a white key has only
    // a width to report.
    if (keyboardController) keyboardController->SetResizedValues(newWidthX, 0, 0);
    FitColliderWidth(newWidthX);
}

void KeyProperty::ResizeBlack(bool isIncreasing) {
    if (!rectTransform) return;
    float width = rectTransform->RectWidth();
    float x = rectTransform->AnchoredPosition().x;
    newWidthX = isIncreasing ? width + BLACK_WIDTH_STEP : width - BLACK_WIDTH_STEP;
    // The position moves along with the width, and each is held to its own limit below.
    newPositionX = isIncreasing ? x + BLACK_X_STEP : x - BLACK_X_STEP;
    if (isIncreasing) {
        if (newWidthX > Constants::MAX_BLACKKEY_WIDTH) newWidthX = Constants::MAX_BLACKKEY_WIDTH;
        if (newPositionX > Constants::MAX_BLACKKEY_POSITION_X) newPositionX = Constants::MAX_BLACKKEY_POSITION_X;
    } else {
        if (newWidthX < Constants::MIN_BLACKKEY_WIDTH) newWidthX = Constants::MIN_BLACKKEY_WIDTH;
        if (newPositionX < Constants::MIN_BLACKKEY_POSITION_X) newPositionX = Constants::MIN_BLACKKEY_POSITION_X;
    }
    SetWidth(newWidthX);
    rectTransform->SetAnchoredPosition({newPositionX, rectTransform->AnchoredPosition().y});
    if (keyboardController) keyboardController->SetResizedValues(0, newWidthX, newPositionX);
    FitColliderWidth(newWidthX);
}

void KeyProperty::SetResizedValues(float newWidth, float newPosition) {
    if (!rectTransform) return;
    // A white key ignores newPosition, which is why callers pass 0 for it.
    if (type == KeyType::Black) rectTransform->SetAnchoredPosition({newPosition, rectTransform->AnchoredPosition().y});
    SetWidth(newWidth);
    // The collider follows here too, so that a rebuilt keyboard is touched where it is drawn.
    FitColliderWidth(newWidth);
}

void KeyProperty::SetWidth(float width) {
    if (rectTransform) rectTransform->SetSizeWithCurrentAnchors(0, width);
}

void KeyProperty::FitColliderWidth(float width) {
    if (!boxCollider || !rectTransform) return;
    boxCollider->SetSize({width, boxCollider->Size().y});
    // Reads the rectangle's centre, so the new width must be set before this runs. The collider's
    // height and vertical offset are kept.
    boxCollider->SetOffset({rectTransform->GetRect().Center().x, boxCollider->Offset().y});
}
