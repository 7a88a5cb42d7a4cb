/*
 * Plays star animations from a single routine that draws a star, plays it, waits and repeats.
 * Enabling hides the stars and starts the routine; disabling or destroying the component stops it.
 * The index of the last star played outlives a stop, so the first draw after enabling again also
 * avoids that star.
 */
#include "ui/framework/effects/menu/StarSparkleRandomizer.h"

#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

namespace UI::Effects {

using Tessal::Common::Utility::CoroutineUtil;

StarSparkleRandomizer::~StarSparkleRandomizer() {
    Stop();
}

int32_t StarSparkleRandomizer::DrawNext(int32_t starCount, int32_t last) {
    if (starCount <= 1) return starCount == 1 ? 0 : -1;
    // One draw among the others: the same odds as drawing until it differs.
    const int32_t draw = engine::Random::Range(0, starCount - 1);
    // Skips over the last star: with 4 stars and last 1 the draws 0, 1 and 2 become 0, 2 and 3.
    return draw >= last ? draw + 1 : draw;
}

void StarSparkleRandomizer::OnEnable() {
    HideStars();
    // Ends a routine that is still running, so two never play side by side.
    Stop();
    if (_stars.empty()) return;
    _sparkling._routine = CoroutineUtil::StartCoroutine(Sparkle(engine::Ref<StarSparkleRandomizer>(this)));
}

void StarSparkleRandomizer::OnDisable() {
    HideStars();
    Stop();
}

void StarSparkleRandomizer::Stop() {
    if (_sparkling._routine) CoroutineUtil::StopCoroutine(_sparkling._routine);
    _sparkling._routine = {};
}

void StarSparkleRandomizer::HideStars() {
    for (auto& star : _stars)
        if (engine::ui::Sprite* sprite = star.sprite.get()) sprite->SetAlpha(0);
}

engine::Routine StarSparkleRandomizer::Sparkle(engine::Ref<StarSparkleRandomizer> self) {
    // The reference is resolved again after every wait, because the component may have been
    // destroyed meanwhile; the loop then ends.
    while (StarSparkleRandomizer* me = self.get()) {
        const auto count = static_cast<int32_t>(me->_stars.size());
        const int32_t index = DrawNext(count, me->_sparkling._lastStarSparkledIndex);
        if (index < 0) co_return;
        if (engine::Animation* animation = me->_stars[static_cast<size_t>(index)].animation.get()) animation->Play();
        // The index starts at 0, so with several stars the very first to sparkle is never star 0.
        me->_sparkling._lastStarSparkledIndex = index;
        // The draw is between whole numbers, so the wait is exactly 1 or 2 seconds.
        co_yield engine::WaitForSeconds{
            static_cast<float>(engine::Random::Range(MINIMUM_WAIT_TIME, MAXIMUM_WAIT_TIME))};
    }
}

ENGINE_REMAP_REFERENCES(StarSparkleRandomizer, engine::Behaviour)

} // namespace UI::Effects
