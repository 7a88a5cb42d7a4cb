#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "game/records/BoardAbility.h"
#include "presentation/run/Animations.h"

#include <string>
#include <vector>

class Character;
class CharacterModel;
class IAlternateRoute;
class CharacterRenderingEffects;
class HoverboardBundle;

namespace VARNOK::Common {
class SafeAnimation;
}

// What the parts of the runner's presentation ask of the driver that owns them:
// the runner, its model and its clips, the driver's object (routines run on it, so
// the driver's stops end them), and the handlers of the other parts, reached
// through the driver so that each part keeps its own state.
namespace VARNOK::Orvane::Characters {

class RunnerModes;

class RunnerRenderingHost {
public:
    virtual ~RunnerRenderingHost() = default;

    virtual ::Character* Runner() const = 0;
    virtual CharacterModel* Model() const = 0;
    virtual CharacterRenderingEffects* Effects() const = 0;
    virtual const RunnerModes& Modes() const = 0;
    virtual VARNOK::Common::SafeAnimation& CharacterClips() = 0;
    virtual Animations& Names() = 0;
    virtual std::string& JumpClip() = 0;
    virtual std::string& HangtimeClip() = 0;

    virtual void StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutines() = 0;
    virtual engine::Transform* Home() const = 0;

    // The mounted board plays the matching clip, when it has an animation.
    virtual void MirrorCrossFade(const std::string& clip, float fade) = 0;
    virtual void MirrorCrossFade(const std::string& clip) = 0;
    virtual void MirrorQueue(const std::string& clip, float fade) = 0;
    virtual void MirrorQueue(const std::string& clip) = 0;

    virtual bool IsDeath() const = 0;
    virtual bool IsRolling() const = 0;
    virtual bool QueuedHangtime() const = 0;
    virtual void OnRun() = 0;
    virtual void Character_OnHangtime() = 0;
    virtual void EndRollAnimation() = 0;
    virtual void OverrideRollTransition() = 0;
    virtual void OnSwitchToRunning() = 0;
    virtual void OnSwitchToSuperSneakers() = 0;
    // The board mounted again with its abilities, after a flight or the pogostick.
    virtual void RemountBoard() = 0;
    virtual void ToggleCustomHoverboard(HoverboardBundle* bundle, const std::vector<BoardAbility>& abilities) = 0;
    virtual void ResetTeleportFx() = 0;
    // A route that brings clip lists of its own puts them into the names.
    virtual void TakeRouteClips(IAlternateRoute& route) = 0;
};

} // namespace VARNOK::Orvane::Characters
