#include "sdk/rating/RateBox.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"

void RateBox::Fields(engine::FieldVisitor& v) {
    v.Field("minSessionCount", minSessionCount);
    v.Field("minDaysSinceInstall", minDaysSinceInstall);
    v.Field("postponeDays", postponeDays);
    v.Field("storeUrl", storeUrl);
    v.Field("title", title, {.runtime = true});
    v.Field("message", message, {.runtime = true});
    v.Field("rateButton", rateButton, {.runtime = true});
    v.Field("postponeButton", postponeButton, {.runtime = true});
    v.Field("rejectButton", rejectButton, {.runtime = true});
    v.Field("initialized", initialized, {.runtime = true});
    v.Field("showRequests", showRequests, {.runtime = true});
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
    engine::Log::Info(std::string("RateBox: ") + (forced ? "forced" : "ordinary") +
                      " show requested; this build has no rating prompt");
}
