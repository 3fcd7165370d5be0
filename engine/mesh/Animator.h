#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/Model.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays named states on the skinned meshes at and below its object: each state is an
// animation clip of the model, named as the state. Play switches to a state at once (there is
// no cross-fade between two states); the state's motion starts from the pose the joints hold
// and reaches its clip's pose `approachSeconds` later, easing in and out, then follows the
// clip. A state the model has no clip for is reported and leaves the current one playing.
class Animator : public Component {
    SORVANE_COMPONENT(Animator)
public:
    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void Play(std::string_view state);
    bool HasState(std::string_view state) const;
    const std::string& State() const { return state; }
    float StateTime() const { return stateTime; }

private:
    void ApplyPose();

    std::shared_ptr<Model> model;
    std::string entryState;  // played at start when set
    float approachSeconds = 0.15f;
    std::string state;
    float stateTime = 0;
    const AnimationClip* clip = nullptr;
    std::vector<JointPose> startPose;  // where the state's motion began
};

}  // namespace engine
