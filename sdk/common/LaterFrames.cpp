#include "sdk/common/LaterFrames.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "sdk/common/SdkRoot.h"

namespace {

// Runs the calls that are due, at its frame.
class LaterFramesRunner : public engine::Component {
    SORVANE_COMPONENT(LaterFramesRunner)
public:
    void Add(std::function<void()> call, int frames, double seconds) {
        pending.push_back({std::move(call), engine::Time::FrameCount() + static_cast<uint64_t>(frames),
                           engine::Time::UnscaledTime() + seconds});
    }
    void Update() override {
        std::vector<Pending> due, waiting;
        for (Pending& p : pending) (IsDue(p) ? due : waiting).push_back(std::move(p));
        pending = std::move(waiting);
        for (Pending& p : due) p.call();
    }

private:
    struct Pending {
        std::function<void()> call;
        uint64_t frame;  // the first frame to run in
        double time;     // the unscaled time to run at
    };
    static bool IsDue(const Pending& p) {
        return p.frame <= engine::Time::FrameCount() && p.time <= engine::Time::UnscaledTime() + 1e-9;
    }
    std::vector<Pending> pending;
};

}  // namespace

namespace LaterFrames {

namespace {

LaterFramesRunner& Runner() {
    engine::GameObject& root = SdkRoot::Plain("SdkCalls");
    auto* runner = root.GetComponent<LaterFramesRunner>();
    return runner ? *runner : *root.AddComponent<LaterFramesRunner>();
}

}  // namespace

void Call(std::function<void()> call, int frames) { Runner().Add(std::move(call), frames < 1 ? 1 : frames, 0); }

void CallAfter(double seconds, std::function<void()> call) { Runner().Add(std::move(call), 1, seconds); }

}  // namespace LaterFrames
