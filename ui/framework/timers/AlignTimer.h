#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <cstdint>

// A countdown label beside a clock, for the store's timed cells and the menus'
// ribbons. Callers pass the time left every frame; the label is rewritten and its
// row laid out only when the unit the text changes with (hours from a day up,
// minutes from an hour up, else seconds) shows another value. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

class AlignTimer : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<UI::Generic::Layout::Layout> _timeLayout;
    engine::Ref<engine::ui::Label> _timeLabel;
    engine::Ref<engine::ui::Sprite> _animatedClock;
    engine::Ref<engine::ui::Sprite> _clockFrame;

    AlignTimer() = default;
    AlignTimer(const AlignTimer&) = default;

    void SetTimerColor(engine::Color color);
    void SetTimeRemaining(TimeSpan ts);
    // How many times the label was rewritten.
    int32_t rewrites() const { return _rewrites; }

protected:
    ENGINE_REFERENCES(AlignTimer, _timeLayout, _timeLabel, _animatedClock, _clockFrame);

private:
    int32_t _savedTime = -1;
    bool _shouldAlignTime = false;
    int32_t _rewrites = 0;
};
