#include "ui/social/UIZurEraTimer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/widgets/Layout.h"

#include <cstdio>
#include <string>

namespace {

using Localization::Localized;

} // namespace

UIZurEraTimer::UIZurEraTimer(const UIZurEraTimer& other)
    : engine::Behaviour(other), _currentZurEraWeek(other._currentZurEraWeek), _timerLabel(other._timerLabel),
      _timerLayout(other._timerLayout) {}

ENGINE_REMAP_REFERENCES(UIZurEraTimer, engine::Behaviour)

void UIZurEraTimer::DoTimer() {
    _tournamentManager = ZurEra::ZurEraRoot::manager();
    if (_tournamentManager && _tournamentManager->tournament()) SetTextZurEraTimerLabels();
}

void UIZurEraTimer::SetTextZurEraTimerLabels() {
    if (!_tournamentManager || !_tournamentManager->tournament()) return;
    _currentTournament = _tournamentManager->tournament();
    const DateTime now = Tessal::CDateTime::UtcNow();
    const TimeSpan left = _currentTournament->officialEndTimeUTC() - now;
    engine::ui::Label* timer = _timerLabel.get();
    if (now > _currentTournament->officialEndTimeUTC()) {
        _lessThanAdayLeft = false;
        if (timer) {
            timer->SetText(Localized("ZURERA_STATE_NEXT_SOON"));
            timer->SetFontSize(kNextSoonFontSize);
        }
    } else if (left.Days() >= 2) {
        _lessThanAdayLeft = false;
        if (timer) {
            timer->SetText(LocalizedFormat::Format(Localized("ZURERA_STATE_DAYS_LEFT_FORMAT"), left.Days()));
            timer->SetFontSize(kDaysFontSize);
        }
    } else if (left.Days() == 1) {
        _lessThanAdayLeft = false;
        if (timer) {
            timer->SetText(LocalizedFormat::Format(Localized("ZURERA_STATE_DAYS_LEFT_SINGLE_FORMAT"), 1));
            timer->SetFontSize(kDaysFontSize);
        }
    } else {
        if (timer) timer->SetFontSize(kDaysFontSize);
        _lessThanAdayLeft = true;
        _totalSeconds = -1;
        Update();
    }
    if (engine::ui::Label* week = _currentZurEraWeek.get())
        week->SetText(LocalizedFormat::Format(Localized("ZURERA_WEEK_TITLE"), _currentTournament->sequenceId()));
    Relayout();
}

// A tournament the manager has replaced is freed: the countdown waits for the next
// DoTimer to take the new one.
void UIZurEraTimer::Update() {
    if (!_lessThanAdayLeft || !_currentTournament) return;
    const ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    if (!manager || manager->tournament() != _currentTournament) return;
    const TimeSpan left = _currentTournament->officialEndTimeUTC() - Tessal::CDateTime::UtcNow();
    const int64_t seconds = left.Ticks() / TimeSpan::TicksPerSecond;
    // The label changes once per second.
    if (seconds == _totalSeconds) return;
    _totalSeconds = seconds;
    if (left.Ticks() <= 0) {
        ShowNextSoon();
        return;
    }
    const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
    if (engine::ui::Label* timer = _timerLabel.get()) timer->SetText(text);
}

void UIZurEraTimer::ShowNextSoon() {
    _lessThanAdayLeft = false;
    if (engine::ui::Label* timer = _timerLabel.get()) {
        timer->SetText(Localized("ZURERA_STATE_NEXT_SOON"));
        timer->SetFontSize(kNextSoonFontSize);
    }
    Relayout();
}

void UIZurEraTimer::Relayout() {
    if (UI::Generic::Layout::Layout* layout = _timerLayout.get()) layout->Align();
}
