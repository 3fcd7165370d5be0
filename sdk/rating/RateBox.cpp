#include "sdk/rating/RateBox.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/common/DialogLayer.h"
#include "sdk/rating/RatingConditions.h"

void RateBox::Fields(engine::FieldVisitor& v) {
    v.Field("minSessionCount", minSessionCount);
    v.Field("minDaysSinceInstall", minDaysSinceInstall);
    v.Field("postponeDays", postponeDays);
    v.Field("storeUrl", storeUrl);
    v.Field("waitWhileActive", waitWhileActive);
    v.Field("title", title, {.runtime = true});
    v.Field("message", message, {.runtime = true});
    v.Field("rateButton", rateButton, {.runtime = true});
    v.Field("postponeButton", postponeButton, {.runtime = true});
    v.Field("rejectButton", rejectButton, {.runtime = true});
    v.Field("initialized", initialized, {.runtime = true});
    v.Field("showRequests", showRequests, {.runtime = true});
    if (v.IsReading()) return;
    bool shown = IsShown();
    v.Field("waiting", waiting, {.runtime = true});
    v.Field("shown", shown, {.runtime = true});
}

void RateBox::SetTexts(std::string t, std::string m, std::string rate, std::string postpone, std::string reject) {
    title = std::move(t);
    message = std::move(m);
    rateButton = std::move(rate);
    postponeButton = std::move(postpone);
    rejectButton = std::move(reject);
}

void RateBox::Initialize() { initialized = true; }

void RateBox::Show(bool forced) {
    ++showRequests;
    std::string why;
    RatingConditions::Rules rules{minSessionCount, minDaysSinceInstall, postponeDays};
    if (!forced && !RatingConditions::Current().Allow(rules, &why)) {
        engine::Log::Info("RateBox: not shown (" + why + ")");
        return;
    }
    if (IsShown() || waiting) return;
    StartTask(ShowWhenFree());
}

bool RateBox::SomethingInTheWay() const {
    if (DialogLayer::AnyOpen()) return true;
    for (const auto& object : waitWhileActive)
        if (object && object->ActiveInHierarchy()) return true;
    return false;
}

engine::FrameTask RateBox::ShowWhenFree() {
    waiting = true;
    co_await engine::WaitWhile{[this] { return SomethingInTheWay(); }};
    waiting = false;
    Open();
}

void RateBox::Open() {
    engine::GameObject* opened = DialogLayer::Open(TEMPLATE);
    auto* view = opened ? opened->GetComponent<RateBoxDialogView>() : nullptr;
    if (!view) return DialogLayer::Close(opened);
    dialog = opened;
    view->Present(title, message, rateButton, postponeButton, rejectButton);
    engine::Ref<RateBox> self(this);
    view->onAnswer = [self](RateBoxDialogView::Answer answer) {
        if (self) self->Answered(answer);
    };
    RatingConditions::Current().NoteShown();
    engine::Log::Info("RateBox: shown");
}

void RateBox::Answered(RateBoxDialogView::Answer answer) {
    RatingConditions& conditions = RatingConditions::Current();
    switch (answer) {
        case RateBoxDialogView::Answer::Rate:
            conditions.NoteRated();
            if (engine::Platform* platform = engine::Platform::Current()) platform->OpenURL(storeUrl);
            break;
        case RateBoxDialogView::Answer::Later: conditions.NotePostponed(); break;
        case RateBoxDialogView::Answer::Never: conditions.NoteRejected(); break;
    }
    DialogLayer::Close(dialog.Get());
    dialog = nullptr;
}
