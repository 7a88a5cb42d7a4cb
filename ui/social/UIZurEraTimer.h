#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>

namespace UI::Generic::Layout {
class Layout;
}
namespace ZurEra {
class IManager;
}
class ITournament;

// How long the current weekly tournament still runs and which week it is: whole
// days while two or more are left, a one-day text on the last full day, a live
// hours:minutes:seconds countdown in the last day, and a next-soon text once the
// official end has passed. It reads the tournament when its panel starts it.
class UIZurEraTimer : public engine::Behaviour {
public:
    static constexpr int32_t kDaysFontSize = 24;
    static constexpr int32_t kNextSoonFontSize = 15;

    // ---- template values
    engine::Ref<engine::ui::Label> _currentZurEraWeek;
    engine::Ref<engine::ui::Label> _timerLabel;
    engine::Ref<UI::Generic::Layout::Layout> _timerLayout;

    UIZurEraTimer() = default;

    void DoTimer();
    void SetTextZurEraTimerLabels();
    void Update() override;
    bool lessThanADayLeft() const { return _counting._lessThanAdayLeft; }

protected:
    ENGINE_REFERENCES(UIZurEraTimer, _currentZurEraWeek, _timerLabel, _timerLayout);

private:
    void ShowNextSoon();
    void Relayout();

    // What it found and counts at run time; a copy starts with none of it.
    struct Counting {
        bool _lessThanAdayLeft = false;
        int64_t _totalSeconds = -1;
        ZurEra::IManager* _tournamentManager = nullptr;
        const ITournament* _currentTournament = nullptr;
    };
    engine::FreshInCopies<Counting> _counting;
};
