/*
 * Drives menu motion: a board drifting around its start pose, and clips started at random points.
 * Init stores the pose and starts Floating, which each frame asks six Channel objects for an
 * offset and adds it to the stored pose, so errors don't build up.
 */
#include "presentation/menu/BoardAnimation.h"

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/Easings.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "presentation/menu/MenuRandom.h"

#include <algorithm>

using Tessal::Common::Utility::CoroutineUtil;
using Tessal::Common::Utility::Easings;

// The swing runs centre, +difference, centre, -difference: s flips only at the low end. With p =
// 1.01 and advance 0.025, the position test turns d to -1, the clamp gives 1, and p becomes 0.975.
// A rotation channel starts at p = 0, which already counts as a turn, so its first swing goes to
// the negative side.
float BoardAnimation::Channel::Step(float advance, float difference, bool inclusiveTurns) {
    if (inclusiveTurns ? p >= 1 : p > 1) {
        d = -1;
    } else if (inclusiveTurns ? p <= 0 : p < 0) {
        d = 1;
        s = -s;
    }
    p = std::clamp(p, 0.0f, 1.0f);
    p += advance * d;
    return difference * Easings::CubicEaseOut(p) * s;
}

void BoardAnimation::Init(engine::Transform* board) {
    // A null board leaves set false, so a later call can still start the motion.
    if (set || !board) return;
    // Delay and start pose must be stored before the routine starts, since it reads them from this
    // object.
    _delay = MenuRandom::Range(0.0f, 0.5f);
    boardObject = engine::Ref<engine::Transform>(board);
    _startPosition = board->localPosition();
    _startRotation = board->localEulerAngles();
    CoroutineUtil::StartCoroutine(Floating(engine::Ref<BoardAnimation>(this)));
    set = true;
}

engine::Routine BoardAnimation::Floating(engine::Ref<BoardAnimation> self) {
    co_yield engine::WaitForSeconds{self ? self->_delay : 0.0f};
    Channel position[3];
    Channel rotation[3];
    for (;;) {
        // Looked up again after each wait, because the component or the board may have gone in the
        // meantime.
        BoardAnimation* a = self.get();
        engine::Transform* board = a ? a->boardObject.get() : nullptr;
        if (!a || !a->_animateFloating || !board) co_return;
        const float dt = engine::Time::unscaledDeltaTime();
        const engine::Vector3 offset{position[0].Step(dt * a->xPositionSpeed, a->xPositiondifference, false),
                                     position[1].Step(dt * a->yPositionSpeed, a->yPositiondifference, false),
                                     position[2].Step(dt * a->zPositionSpeed, a->zPositiondifference, false)};
        board->SetLocalPosition(a->_startPosition + offset);
        const engine::Vector3 tilt{rotation[0].Step(dt * a->xRotationSpeed, a->xRotationDifference, true),
                                   rotation[1].Step(dt * a->yRotationSpeed, a->yRotationDifference, true),
                                   rotation[2].Step(dt * a->zRotationSpeed, a->zRotationDifference, true)};
        board->SetRotation(engine::Quaternion::Euler(a->_startRotation + tilt));
        co_yield {};
    }
}

void OffsetAnimation::Start() {
    if (_anim) return;
    engine::Animation* animation = gameObject()->GetComponent<engine::Animation>();
    _anim = engine::Ref<engine::Animation>(animation);
    if (!animation || !animation->clip()) return;
    const auto& clip = animation->clip();
    // A draw of 0.25 on a 4 second clip gives a start at 1 second.
    _time = MenuRandom::value() * clip->length();
    if (engine::AnimationState* state = animation->GetState(clip->name())) state->SetTime(_time);
}
