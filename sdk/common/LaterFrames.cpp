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
    void Add(std::function<void()> call, int frames) {
        pending.push_back({std::move(call), engine::Time::FrameCount() + static_cast<uint64_t>(frames)});
    }
    void Update() override {
        std::vector<Pending> due, waiting;
        for (Pending& p : pending) (p.frame <= engine::Time::FrameCount() ? due : waiting).push_back(std::move(p));
        pending = std::move(waiting);
        for (Pending& p : due) p.call();
    }

private:
    struct Pending {
        std::function<void()> call;
        uint64_t frame;  // the frame to run in
    };
    std::vector<Pending> pending;
};

}  // namespace

namespace LaterFrames {

void Call(std::function<void()> call, int frames) {
    engine::GameObject& root = SdkRoot::Plain("SdkCalls");
    auto* runner = root.GetComponent<LaterFramesRunner>();
    if (!runner) runner = root.AddComponent<LaterFramesRunner>();
    runner->Add(std::move(call), frames < 1 ? 1 : frames);
}

}  // namespace LaterFrames
