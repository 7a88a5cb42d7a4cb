#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "events/hunt/WeeklyHuntData.h"
#include "ui/framework/screens/UIPopup.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>

namespace DevTools {
class SelectPopupButton;
}

// "WeeklyHuntTesterPopup": moves the weekly hunt's calendar so that a chosen period
// starts now or ends in a few minutes, sets how many hunt items the player has in
// it, or undoes all of that. The shift is kept in the preferences until the reset.
namespace DevTools {

class WeeklyHuntTesterPopup : public UIPopup {
public:
    using PrizePeriodId = WeeklyHuntData::PrizePeriodId;
    enum class PeriodTiming : int32_t { None = 0, Beginning = 1, FiveMinsToExpiry = 2, ThirtySecsToExpiry = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(PeriodTiming, None, Beginning, FiveMinsToExpiry, ThirtySecsToExpiry)
    enum class ProgressStates : int32_t { None = 0, Zero = 1, AlmostComplete = 2, Complete = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(ProgressStates, None, Zero, AlmostComplete, Complete)

    // ---- template values
    engine::Ref<SelectPopupButton> _weekSelectPopupButton;
    engine::Ref<SelectPopupButton> _timingSelectPopupButton;
    engine::Ref<SelectPopupButton> _progressStatesPopupButton;

    WeeklyHuntTesterPopup() = default;
    WeeklyHuntTesterPopup(const WeeklyHuntTesterPopup&) = default;

    void Start() override;
    void OnWeekSelected();
    void OnTimeSelected();
    void OnProgressSelected();
    void SaveAndClose();
    void ResetWeeklyHunt();

    // Seconds added to the jump: 0 starts the period now, a negative one ends it that far ahead.
    static int32_t OffsetFor(PeriodTiming timing);
    // The items collected a state stands for, out of the period's goal; none for None.
    static std::optional<int32_t> ProgressFor(ProgressStates state, int32_t itemsToCollect);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(WeeklyHuntTesterPopup, _weekSelectPopupButton, _timingSelectPopupButton,
                      _progressStatesPopupButton);

private:
    PrizePeriodId _selectedPeriod = PrizePeriodId::None;
    PeriodTiming _periodTiming = PeriodTiming::None;
    ProgressStates _progressState = ProgressStates::None;
    bool _filled = false;
};

} // namespace DevTools
