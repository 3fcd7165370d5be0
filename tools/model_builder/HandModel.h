#pragma once

#include "engine/mesh/Model.h"
#include "engine/render/Mesh.h"
#include "tools/model_builder/InstrumentModel.h"

#include <string>
#include <vector>

// A player's two hands on an instrument: the left hand above (thumb behind on hole 0, index,
// middle and ring fingers on holes 1 to 3), the right hand below (fingers on 4 to 7, its thumb
// supporting the body from behind between holes 4 and 5); on the whistle the six-finger grip,
// both thumbs supporting. Each hand has a forearm, a wrist, a palm with the ball of the thumb
// and four fingers and a thumb of three tapered segments with knuckles and nails, one joint
// per segment. Every finger has an open pose (raised a little above its hole), a closed pose
// (the pad sealing it) and a half pose (the pinched thumb with its nail in the hole, a finger
// rolled onto the large hole of a double hole, a whistle finger slid up to uncover half its
// hole), each solved against the model's holes.
class HandModel {
public:
    enum class Cover { Open, Closed, Half };

    explicit HandModel(const InstrumentModel& instrument);
    ~HandModel();

    const engine::Skeleton& Skeleton() const { return skeleton; }
    // The skin (both hands, one skinned mesh) in the rest pose: each finger halfway between
    // open and closed, so that no pose bends it far from the shape it was made in.
    engine::Mesh Mesh() const;
    // The pose of a fingering (hole number -> cover; holes not named are open), as a clip.
    engine::AnimationClip Clip(const std::string& name, const std::vector<Cover>& holes) const;
    size_t HoleCount() const { return instrument.Holes().size(); }

    // How near a finger's solved pose brings it to where it should be on its hole: the pad to
    // the hole's centre when closed, to the covered part when half (the thumb's nail tip).
    struct Reach {
        std::string finger;  // "R_Little"
        int hole = 0;
        Cover cover = Cover::Closed;
        float miss = 0;  // metres
    };
    std::vector<Reach> Reaches() const;

    struct Finger;
    struct Hand;

private:
    std::vector<engine::JointPose> PoseFor(const std::vector<Cover>& holes) const;

    const InstrumentModel& instrument;
    std::vector<Hand> hands;
    engine::Skeleton skeleton;
};
