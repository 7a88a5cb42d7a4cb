/*
 * Draws a random delay, counts it down frame by frame, then lights the children and starts the
 * routine that darkens them.
 */
#include "game/effects/MenuLightningEffect.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/effects/EffectChildren.h"

using Tessal::Common::Utility::CoroutineUtil;

void MenuLightningEffect::Awake() {
    _children = EffectChildren::CollectSwitchedOff(transform());
}

void MenuLightningEffect::Update() {
    // Zero or less means no countdown is running, as at the start and after a flash. With both
    // limits 0 the drawn delay is 0 again, so the flash below is never reached.
    if (_currentDelay <= 0) {
        _currentDelay = engine::Random::Range(_minDelay, _maxDelay);
        return;
    }
    _currentDelay -= engine::Time::deltaTime();
    if (_currentDelay > 0) return;
    EffectChildren::SwitchOn(_children);
    if (m_switchOff) CoroutineUtil::StopCoroutine(m_switchOff);
    m_switchOff = CoroutineUtil::StartCoroutine(
        EffectChildren::SwitchOffAfter(engine::Ref<engine::Behaviour>(this), &_children, _duration));
}
