#include "app/common/FunctionsLibrary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/Time.h"

using engine::FrameTask;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// The progress p of a timed routine: 0 at the start, done at 1 or more.
class Progress {
public:
    // A time of 0 gives an infinite rate: the first advance reaches the end, even over a
    // frame of no length (where 0 × ∞ would give no number at all).
    explicit Progress(float time) : rate(time == 0 ? std::numeric_limits<float>::infinity() : 1.0f / time) {}

    bool Done() const { return p >= 1; }
    void Advance(float dt) {
        float step = dt * rate;
        p += std::isnan(step) ? rate : step;
    }
    // start + (end - start) * p, p limited to 0..1; the end value itself once p reaches 1.
    template <class Value>
    Value Blend(const Value& start, const Value& end) const {
        if (p >= 1) return end;
        return start + (end - start) * std::max(p, 0.0f);
    }

private:
    float p = 0;
    float rate;
};

float StepSeconds(bool unscaledTime) {
    return unscaledTime ? FunctionsLibrary::UNSCALED_TIMESTEP : engine::Time::DeltaTime();
}

// The one step rule of every value-changing routine. `read` takes the start value from the
// target at the first step, `endFrom` gives the end value for that start, `write` sets a
// value on the target.
template <class Target, class Read, class EndFrom, class Write>
FrameTask TimedChange(Ref<Target> target, float time, bool unscaledTime, Read read, EndFrom endFrom, Write write) {
    Target* t = target.Get();
    if (!t) co_return;
    const auto start = read(*t);
    const auto end = endFrom(start);
    Progress progress(time);
    while (!progress.Done()) {
        progress.Advance(StepSeconds(unscaledTime));
        write(*t, progress.Blend(start, end));
        co_await engine::NextFrame{};
        t = target.Get();
        if (!t) co_return;
    }
}

template <class Value>
auto Constant(Value value) {
    return [value](const Value&) { return value; };
}

// The colour fades of sprite renderers, text labels and images.
template <class Coloured>
FrameTask FadeColour(Ref<Coloured> overlay, float time, float to) {
    return TimedChange(
        overlay, time, false, [](Coloured& c) { return c.GetColor(); },
        [to](const engine::Color& start) { return start.WithAlpha(to); },
        [](Coloured& c, const engine::Color& value) { c.SetColor(value); });
}

// A number in the pattern "00": at least two digits, zero-padded, a minus sign before a
// negative number.
std::string TwoDigits(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

FrameTask FunctionsLibrary::CallWithDelay(myDelegate del, float delay) {
    // A wait never resumes in the frame it began in, so even a delay of 0 calls next frame.
    co_await engine::WaitSeconds{delay};
    if (del) del();
}

FrameTask FunctionsLibrary::FadeAudioSource(Ref<engine::AudioSource> source, float endValue, float time,
                                            bool unscaledTime) {
    return TimedChange(
        source, time, unscaledTime, [](engine::AudioSource& s) { return s.Volume(); }, Constant(endValue),
        [](engine::AudioSource& s, float volume) { s.SetVolume(volume); });
}

FrameTask FunctionsLibrary::ScaleTo(Ref<engine::Transform> element, Vec2 endScale, float time, bool unscaledTime) {
    return TimedChange(
        element, time, unscaledTime, [](engine::Transform& t) { return t.LocalScale().XY(); }, Constant(endScale),
        [](engine::Transform& t, Vec2 scale) { t.SetLocalScale(Vec3(scale, 0)); });
}

FrameTask FunctionsLibrary::ScaleTo(Ref<engine::RectTransform> element, Vec3 endScale, float time, bool unscaledTime) {
    return TimedChange(
        element, time, unscaledTime, [](engine::RectTransform& t) { return t.LocalScale(); }, Constant(endScale),
        [](engine::RectTransform& t, Vec3 scale) { t.SetLocalScale(scale); });
}

FrameTask FunctionsLibrary::ChangeEnabledState(Ref<engine::GameObject> go, bool state, float time) {
    Progress progress(time);
    for (;;) {
        engine::GameObject* target = go.Get();
        if (!target) co_return;
        if (progress.Done()) {
            target->SetActive(state);
            co_return;
        }
        progress.Advance(StepSeconds(false));
        co_await engine::NextFrame{};
    }
}

FrameTask FunctionsLibrary::Fade(Ref<engine::SpriteRenderer> overlay, float time, float to) {
    return FadeColour(overlay, time, to);
}

FrameTask FunctionsLibrary::Fade(Ref<engine::Text> overlay, float time, float to) {
    return FadeColour(overlay, time, to);
}

FrameTask FunctionsLibrary::Fade(Ref<engine::Image> overlay, float time, float to) {
    return FadeColour(overlay, time, to);
}

FrameTask FunctionsLibrary::Fade(Ref<engine::CanvasGroup> overlay, float time, float to) {
    return TimedChange(
        overlay, time, false, [](engine::CanvasGroup& g) { return g.Alpha(); }, Constant(to),
        [](engine::CanvasGroup& g, float alpha) { g.SetAlpha(alpha); });
}

Vec2 FunctionsLibrary::GetIntersectionPointCoordinates(Vec2 A1, Vec2 A2, Vec2 B1, Vec2 B2, bool& found) {
    float d = (A2.y - A1.y) * (B2.x - B1.x) - (A2.x - A1.x) * (B2.y - B1.y);
    if (d == 0) {
        found = false;
        return {0, 0};
    }
    float mu = ((A2.y - A1.y) * (A1.x - B1.x) - (A2.x - A1.x) * (A1.y - B1.y)) / d;
    found = true;
    return {B1.x + (B2.x - B1.x) * mu, B1.y + (B2.y - B1.y) * mu};
}

std::shared_ptr<engine::Texture> FunctionsLibrary::TextureFromString(std::string_view baseString, bool trim) {
    if (baseString.empty()) return nullptr;
    if (size_t comma = baseString.find(','); trim && comma != std::string_view::npos)
        baseString.remove_prefix(comma + 1);
    std::vector<std::uint8_t> bytes = engine::Base64::Decode(baseString);
    std::optional<engine::Texture> image = engine::Texture::Decode(bytes);
    return image ? std::make_shared<engine::Texture>(std::move(*image)) : nullptr;
}

std::shared_ptr<engine::Sprite> FunctionsLibrary::Texture2DToSprite(std::shared_ptr<const engine::Texture> texture,
                                                                    float pixelsPer) {
    if (!texture) return nullptr;
    Vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::make_shared<engine::Sprite>(std::move(texture), Vec2(0, 0), size, Vec2(0.5f, 0.5f), pixelsPer);
}

std::shared_ptr<engine::Sprite> FunctionsLibrary::SpriteFromString(std::string_view baseString, bool trim,
                                                                   float pixelsPer) {
    return Texture2DToSprite(TextureFromString(baseString, trim), pixelsPer);
}

std::string FunctionsLibrary::SecondsToTimerString(int32_t totalSeconds) {
    float total = static_cast<float>(totalSeconds);
    // The remainder of an integral float is exact and below 60 in size (with the sign of
    // the total), so rounding it, ties to even, never carries into the minutes.
    auto seconds = static_cast<long long>(std::nearbyint(std::fmod(total, 60.0f)));
    auto minutes = static_cast<long long>(std::floor(total / 60.0f));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}
