#include "devtools/hunt/WeeklyHuntTesterPopup.h"

#include "devtools/common/EnumNames.h"
#include "devtools/selection/SelectPopupButton.h"
#include "ui/framework/controller/UIScreenController.h"

#include <vector>

namespace DevTools {

namespace {

template <class E>
void Read(const engine::Ref<SelectPopupButton>& chooser, E& field) {
    const SelectPopupButton* button = chooser.get();
    if (!button || button->value.empty()) return;
    if (const std::optional<E> parsed = ParseMember<E>(button->value, false)) field = *parsed;
}

void Listen(const engine::Ref<SelectPopupButton>& chooser, WeeklyHuntTesterPopup& popup,
            void (WeeklyHuntTesterPopup::*selected)(), const std::vector<std::string>& items) {
    SelectPopupButton* button = chooser.get();
    if (!button) return;
    engine::Ref<WeeklyHuntTesterPopup> self(&popup);
    button->onChange.push_back([self, selected] {
        if (WeeklyHuntTesterPopup* live = self.get()) (live->*selected)();
    });
    button->SetItems(items, 0);
}

} // namespace

ENGINE_REMAP_REFERENCES(WeeklyHuntTesterPopup, UIPopup)

void WeeklyHuntTesterPopup::Start() {
    if (_filled) return;
    _filled = true;
    // The last period cannot be chosen.
    std::vector<std::string> weeks = MemberNames<PrizePeriodId>();
    weeks.pop_back();
    Listen(_weekSelectPopupButton, *this, &WeeklyHuntTesterPopup::OnWeekSelected, weeks);
    Listen(_timingSelectPopupButton, *this, &WeeklyHuntTesterPopup::OnTimeSelected, MemberNames<PeriodTiming>());
    Listen(_progressStatesPopupButton, *this, &WeeklyHuntTesterPopup::OnProgressSelected,
           MemberNames<ProgressStates>());
}

void WeeklyHuntTesterPopup::OnWeekSelected() {
    Read(_weekSelectPopupButton, _selectedPeriod);
}
void WeeklyHuntTesterPopup::OnTimeSelected() {
    Read(_timingSelectPopupButton, _periodTiming);
}
void WeeklyHuntTesterPopup::OnProgressSelected() {
    Read(_progressStatesPopupButton, _progressState);
}

int32_t WeeklyHuntTesterPopup::OffsetFor(PeriodTiming timing) {
    switch (timing) {
    case PeriodTiming::ThirtySecsToExpiry:
        return -30;
    case PeriodTiming::FiveMinsToExpiry:
        return -300;
    default:
        return 0;
    }
}

std::optional<int32_t> WeeklyHuntTesterPopup::ProgressFor(ProgressStates state, int32_t itemsToCollect) {
    switch (state) {
    case ProgressStates::Zero:
        return 0;
    case ProgressStates::AlmostComplete:
        return itemsToCollect - 1;
    case ProgressStates::Complete:
        return itemsToCollect;
    default:
        return std::nullopt;
    }
}

void WeeklyHuntTesterPopup::SaveAndClose() {
    WeeklyHuntData::Table& periods = WeeklyHuntData::GetHuntData();
    const int32_t period = static_cast<int32_t>(_selectedPeriod);
    // Without a chosen period there is nothing to move or to count in.
    if (_selectedPeriod != PrizePeriodId::None) {
        WeeklyHuntData::DebugJumpToWeek(period, OffsetFor(_periodTiming));
        auto found = periods.find(period);
        if (found != periods.end() && found->second)
            if (const std::optional<int32_t> count = ProgressFor(_progressState, found->second->itemsToCollect))
                WeeklyHuntData::DebugSetProgress(period, *count);
    }
    if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
}

void WeeklyHuntTesterPopup::ResetWeeklyHunt() {
    WeeklyHuntData::DebugResetWeeklyHuntData();
}

} // namespace DevTools
