/*
 * Adds up the time the runner spends off the ground and, on a landing after a long enough jump,
 * lights the children collected in Awake. A routine on the shared runner darkens them again.
 */
#include "game/effects/LightningEffectTrigger.h"

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/effects/EffectChildren.h"
#include "game/run/Game.h"

using Tessal::Common::Utility::CoroutineUtil;

void LightningEffectTrigger::Awake() {
    if (!_characterController)
        _characterController = engine::Ref<engine::CharacterController>(VARNOK::Orvane::Game::Charactercontroller());
    _children = EffectChildren::CollectSwitchedOff(transform());
}

void LightningEffectTrigger::LateUpdate() {
    const engine::CharacterController* controller = _characterController.get();
    const bool grounded = controller && controller->isGrounded();
    // Tested before the time is reset below, so the landing frame still sees the whole jump: 0.12
    // s flashes, 0.05 s does not.
    if (_inAirTime >= InAirThreshold && grounded) {
        EffectChildren::SwitchOn(_children);
        // Left running, the earlier routine would darken the children partway through the new
        // flash.
        if (m_switchOff) CoroutineUtil::StopCoroutine(m_switchOff);
        m_switchOff = CoroutineUtil::StartCoroutine(
            EffectChildren::SwitchOffAfter(engine::Ref<engine::Behaviour>(this), &_children, _duration));
    }
    // The first child stands for the whole list, as they are switched together.
    if (!_children.empty() && _children.front() && _children.front()->activeSelf())
        transform()->SetRotation(engine::Quaternion::LookRotation(_direction));
    _inAirTime = grounded ? 0.0f : _inAirTime + engine::Time::deltaTime();
}
