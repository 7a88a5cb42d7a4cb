#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"

#include <memory>

class Character;
class ReviveFX;
namespace VARNOK::Orvane {
class Game;
}

// The revive after a death, once the player has paid or watched an advert: a
// particle burst on the camera and the revive sound, a short wait, the obstacles
// just ahead of the runner hidden (further at higher speed), the run controller's
// revive between OnRevive and OnSwitchToRunning, then the revive effect on the
// runner for the length of its clip. A declined revive hands over to the run
// controller's skip. Its waits count frame time, so a frozen game holds them. One
// per scene.
class Revive : public engine::Behaviour {
public:
    Event<> OnSwitchToRunning;
    Event<> OnRevive;

    static Revive* Instance();

    void SendRevive(bool revivedWithAds, bool adsWasAvailable, bool adsFailed);
    void SendSkipRevive();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- scene values
    float WaitForParticlesDelay = 0.144f;   // seconds
    float RemoveObstaclesDistance = 250.0f; // world units at normalized speed 1
    std::shared_ptr<engine::AnimationClip> ReviveAnimationClip;

private:
    engine::Routine ReviveRoutine(bool revivedWithAds, bool adsWasAvailable, bool adsFailed);
    void SetEffectsActive(bool fx, bool particles);

    engine::Ref<VARNOK::Orvane::Game> game;
    engine::Ref<Character> character;
    engine::Ref<engine::ParticleSystem> _reviveParticles;
    engine::Ref<::ReviveFX> _reviveFX;

    static inline engine::Ref<Revive> instance;
};
