#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "game/hooks/RunPresentation.h"

#include <memory>
#include <vector>

class Character;
class Hoverboard;
struct BoardPreviewEvents;

// A jumper or double-jump board's thrusters: the meshes flash through a short clip
// and, in the run, a particle trail streams backwards. In the run they fire on the
// runner's jumps of their style while the board is active; in a menu preview on the
// preview's jump, without the trail. Subscriptions follow the enabled state.
class playThruster : public engine::Behaviour {
public:
    using JumpStyle = IHoverboardBundle::JumpStyle;

    std::vector<engine::Ref<engine::Renderer>> _renderes;
    std::shared_ptr<engine::AnimationClip> _clip;
    engine::Ref<engine::ParticleSystem> _particles;
    float thrusterPlayTime = 0.2f;
    JumpStyle _jumpStyle = JumpStyle::Super;

    JumpStyle jumpStyle() const { return _jumpStyle; }
    void Initialize();
    void InitializeMenu(BoardPreviewEvents& factory);
    void PlayEffects(bool playParticleEffect);
    bool AddedEvent() const { return m_live.addedEvent; }
    bool AddedMenuEvent() const { return m_live.addedMenuEvent; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(playThruster, _renderes, _particles);

private:
    void SubscribeRunner();
    void Character_OnJump();
    engine::AnimationState* FlashState(engine::Animation* animation) const;
    void StepFlash(float t);
    engine::Routine Trail();

    // What the thruster found and follows; a copy takes the authored values only and
    // subscribes on its own.
    struct Live {
        std::vector<engine::Ref<engine::Animation>> stateAnimations;
        engine::Ref<::Character> character;
        engine::Ref<::Hoverboard> hoverboard;
        BoardPreviewEvents* factory = nullptr;
        bool addedEvent = false;
        bool addedMenuEvent = false;
        bool particlesDetached = false;
        Connection runnerJump;
        Connection menuJump;
    };
    engine::FreshInCopies<Live> m_live;
};

// The glider board's wings: open in the air, closed on landing; in a menu preview
// they follow the preview's open and close events. Starts closed (the closing clip
// held at its end).
class GliderAnimation : public engine::Behaviour {
public:
    std::shared_ptr<engine::AnimationClip> _clipClose;
    std::shared_ptr<engine::AnimationClip> _clipOpen;

    void Awake() override;
    void AddEvents();
    void AddEvents(BoardPreviewEvents& factory);
    void RemoveEventHandling();
    bool IsOpen() const { return m_live.open; }

    void HandleOnHangtime();
    void HandleOnSwitchToHoverboard();
    void HandleOnLanding();
    void HandleOnOpenMenu();
    void HandleOnCloseMenu();

private:
    engine::AnimationState* State(const std::shared_ptr<engine::AnimationClip>& clip) const;
    bool RunnerGrounded() const;

    // What the wings found and follow; a copy takes the clips only and starts closed.
    struct Live {
        engine::Ref<engine::Animation> animation;
        engine::Ref<::Character> character;
        BoardPreviewEvents* factory = nullptr;
        bool open = false;
        Connection hangtime;
        Connection landing;
        Connection switchToBoard;
        Connection menuOpen;
        Connection menuClose;
    };
    engine::FreshInCopies<Live> m_live;
};
