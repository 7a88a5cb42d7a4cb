#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>
#include <vector>

// Stars that sparkle one at a time in random order, never the same star twice in a
// row, one to two seconds apart, on the shared routine runner so that they go on
// while the star's own object is hidden by a parent's animation. A single star
// sparkles every time; with none nothing runs.
namespace UI::Effects {

struct StarSparkler {
    engine::Ref<engine::ui::Sprite> sprite;
    engine::Ref<engine::Animation> animation;
};
BOOST_DESCRIBE_STRUCT(StarSparkler, (), (sprite, animation))

class StarSparkleRandomizer : public engine::Behaviour {
public:
    static constexpr int32_t MINIMUM_WAIT_TIME = 1;
    static constexpr int32_t MAXIMUM_WAIT_TIME = 3; // exclusive

    StarSparkleRandomizer() = default;
    StarSparkleRandomizer(const StarSparkleRandomizer&) = default;
    ~StarSparkleRandomizer() override;

    std::vector<StarSparkler> _stars;

    int32_t lastStarSparkledIndex() const { return _sparkling._lastStarSparkledIndex; }
    // The next star to play after `last`: another one when there are two or more.
    static int32_t DrawNext(int32_t starCount, int32_t last);

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(StarSparkleRandomizer, _stars);

private:
    static engine::Routine Sparkle(engine::Ref<StarSparkleRandomizer> self);
    void HideStars();
    void Stop();

    // The star it last played and the routine playing them; a copy starts with neither.
    struct Sparkling {
        int32_t _lastStarSparkledIndex = 0;
        engine::RoutineHandle _routine;
    };
    engine::FreshInCopies<Sparkling> _sparkling;
};

} // namespace UI::Effects
