#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Small general routines: a delayed call, timed changes of a value, the crossing of two
// lines, images from Base64 text and a minutes-and-seconds text.
//
// The timed routines return a task that the caller starts on one of its own components
// (Component::StartTask); the task belongs to that component's object and stops with it.
// They share one rule. At the first step, inside StartTask, the progress p is 0, the rate is
// 1 / time and the start value is read from the target. Each step, the first included, ends
// the task if p >= 1; otherwise p grows by dt * rate, the target gets
// start + (end - start) * p with p limited to 0..1 for that product (the end value itself
// once p reaches 1) and the task waits one frame. dt is UNSCALED_TIMESTEP when unscaledTime
// is true, else the frame's game-time delta. So time 0 sets the end value at the first step
// and ends at the next; a negative time never ends and leaves the start value; a stopped
// game clock holds a game-time routine still. A routine whose target has been destroyed
// stops at its next step.
class FunctionsLibrary {
public:
    // The time one step of a timed routine counts when it runs on unscaled time.
    static constexpr float UNSCALED_TIMESTEP = 0.017f;

    using myDelegate = std::function<void()>;
    using myDelegateInt = std::function<void(int32_t)>;

    // Waits `delay` seconds of game time, then calls `del` at a frame boundary and ends. The
    // call never happens inside the starting call: a delay of 0 or less calls at the next
    // frame. Stopping the task, or deactivating or destroying its owner, cancels the call.
    static engine::FrameTask CallWithDelay(myDelegate del, float delay);

    // The source's volume to `endValue`.
    static engine::FrameTask FadeAudioSource(engine::Ref<engine::AudioSource> source, float endValue, float time,
                                             bool unscaledTime = false);
    // The first two components of the local scale to `endScale`; the third is set to 0 at
    // every step.
    static engine::FrameTask ScaleTo(engine::Ref<engine::Transform> element, engine::Vec2 endScale, float time,
                                     bool unscaledTime = false);
    // All three components of the rectangle's local scale to `endScale`.
    static engine::FrameTask ScaleTo(engine::Ref<engine::RectTransform> element, engine::Vec3 endScale, float time,
                                     bool unscaledTime = false);
    // Changes nothing while it runs; the first step that finds p >= 1 makes `go` active
    // (`state` true) or inactive and ends the task. Counts game time.
    static engine::FrameTask ChangeEnabledState(engine::Ref<engine::GameObject> go, bool state, float time);
    // The colour's alpha to `to` (the colour is blended as a whole, so only alpha moves).
    // Counts game time.
    static engine::FrameTask Fade(engine::Ref<engine::SpriteRenderer> overlay, float time, float to);
    static engine::FrameTask Fade(engine::Ref<engine::Text> overlay, float time, float to);
    static engine::FrameTask Fade(engine::Ref<engine::Image> overlay, float time, float to);
    // The group's alpha to `to`. Counts game time.
    static engine::FrameTask Fade(engine::Ref<engine::CanvasGroup> overlay, float time, float to);

    // Where the unbounded line through A1 and A2 crosses the one through B1 and B2. For
    // parallel or degenerate lines `found` is false and the result is (0, 0).
    static engine::Vec2 GetIntersectionPointCoordinates(engine::Vec2 A1, engine::Vec2 A2, engine::Vec2 B1,
                                                        engine::Vec2 B2, bool& found);

    // The image that Base64 text holds as an encoded image file, or null for an empty text
    // or bytes that are no decodable image. With `trim`, everything up to and including the
    // first comma is dropped first (a data-URL header). Text that is not valid Base64
    // throws engine::Base64::FormatError.
    static std::shared_ptr<engine::Texture> TextureFromString(std::string_view baseString, bool trim = true);
    // A sprite over the whole texture, pivot at its centre, `pixelsPer` texture pixels per
    // scene unit; null for a null texture.
    static std::shared_ptr<engine::Sprite> Texture2DToSprite(std::shared_ptr<const engine::Texture> texture,
                                                             float pixelsPer = 100);
    static std::shared_ptr<engine::Sprite> SpriteFromString(std::string_view baseString, bool trim = true,
                                                            float pixelsPer = 100);

    // "mm:ss": 61 gives "01:01", 6000 gives "100:00", -61 gives "-02:-01" (minutes are
    // floored, seconds keep the sign of the remainder).
    static std::string SecondsToTimerString(int32_t totalSeconds);
};
