/*
 * Groups animation clips into plain structs, with a general set and smaller ones for jetpack,
 * pogostick and SuperSneaks. Lists start empty, and copying a struct shares its clips instead of
 * duplicating them, since the arrays hold shared pointers.
 */
#pragma once
#include "engine/animation/Animation.h"

#include <memory>
#include <vector>

// The clip arrays the scene gives the in-run driver, one per movement.
namespace VARNOK::Orvane::Characters {

using ClipArray = std::vector<std::shared_ptr<engine::AnimationClip>>;

struct AnimationClipLists {
    ClipArray topMenu, introRun, run, jump, hangtime, doubleJump, doubleHangtime, landing, dodgeLeft, dodgeRight, roll,
        hitMid, hitUpper, hitLower, hitMoving, stumble, stumbleMix, stumbleDeath, stumbleLeftSide, stumbleRightSide,
        stumbleLeftCorner, stumbleRightCorner, holdMagnet;
};

struct JetpackClips {
    ClipArray run, dodgeLeft, dodgeRight, turboHeadstart1, turboHeadstart2;
};

struct PogostickClips {
    ClipArray run, hangtime, dodgeLeft, dodgeRight;
};

struct SuperSneaksClips {
    ClipArray run;
};

} // namespace VARNOK::Orvane::Characters
