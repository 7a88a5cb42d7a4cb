/*
 * Moves a cell along local x with a damped bounce, as a coroutine that looks the cell up again
 * after each wait.
 */
#include "ui/rewards/challenges/missions/CellSlide.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "foundation/extensions/Easings.h"

#include <algorithm>

namespace challenges {

namespace {

// 4/11: where the bounce curve first reaches its end.
constexpr float kFirstImpact = 0.36363637f;

void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}

} // namespace

float SlidePlot(float p) {
    float plot = Tessal::Common::Utility::Easings::BounceEaseOut(std::min(p, 1.0f));
    // Pulls the later bounces toward 1: near p 0.545 the curve dips to 0.75, which becomes
    // 0.96875.
    if (p > kFirstImpact) plot = (plot - 1.0f) * 0.125f + 1.0f;
    return plot;
}

engine::Routine SlideCell(engine::Ref<engine::Transform> cell, float delay, float duration, float startX, float endX,
                          std::function<void()> onArrived) {
    if (delay > 0.0f) co_yield engine::WaitForSecondsRealtime{delay};
    float t = 0.0f;
    // With a duration of 0 or less the loop is skipped, so the cell jumps to endX and onArrived
    // still runs.
    while (t < duration) {
        t += engine::Time::unscaledDeltaTime();
        engine::Transform* c = cell.get();
        if (!c) co_return;
        SetLocalX(*c, startX + (endX - startX) * SlidePlot(t / duration));
        co_yield {};
    }
    if (engine::Transform* c = cell.get()) SetLocalX(*c, endX);
    if (onArrived) onArrived();
}

} // namespace challenges
