/*
 * Turns the time until the tournament's official end into a label text and font size, and sets a
 * week title beside it. DoTimer fetches the manager and, if it has a tournament,
 * SetTextZurEraTimerLabels picks one of four states. Only the state with less than a day left
 * keeps Update at work, which rewrites the label as the second changes and ends the countdown
 * through ShowNextSoon. These calls share _counting, where _lessThanAdayLeft is the switch for the
 * countdown.
 */
#include "ui/social/UIZurEraTimer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <cstdio>
#include <string>

namespace {

using Localization::Localized;

} // namespace

ENGINE_REMAP_REFERENCES(UIZurEraTimer, engine::Behaviour)

void UIZurEraTimer::DoTimer() {
    _counting._tournamentManager = ZurEra::ZurEraRoot::manager();
    if (_counting._tournamentManager && _counting._tournamentManager->tournament()) SetTextZurEraTimerLabels();
}

void UIZurEraTimer::SetTextZurEraTimerLabels() {
    if (!_counting._tournamentManager || !_counting._tournamentManager->tournament()) return;
    _counting._currentTournament = _counting._tournamentManager->tournament();
    const DateTime now = Tessal::CDateTime::UtcNow();
    const TimeSpan left = _counting._currentTournament->officialEndTimeUTC() - now;
    engine::ui::Label* timer = _timerLabel.get();
    // Expiry is tested first: a negative remainder also has fewer than one day and would otherwise
    // fall into the countdown branch.
    if (now > _counting._currentTournament->officialEndTimeUTC()) {
        _counting._lessThanAdayLeft = false;
        if (timer) {
            timer->SetText(Localized("ZURERA_STATE_NEXT_SOON"));
            timer->SetFontSize(kNextSoonFontSize);
        }
    } else if (left.Days() >= 2) {
        _counting._lessThanAdayLeft = false;
        if (timer) {
            timer->SetText(LocalizedFormat::Format(Localized("ZURERA_STATE_DAYS_LEFT_FORMAT"), left.Days()));
            timer->SetFontSize(kDaysFontSize);
        }
    } else if (left.Days() == 1) {
        _counting._lessThanAdayLeft = false;
        if (timer) {
            timer->SetText(LocalizedFormat::Format(Localized("ZURERA_STATE_DAYS_LEFT_SINGLE_FORMAT"), 1));
            timer->SetFontSize(kDaysFontSize);
        }
    } else {
        if (timer) timer->SetFontSize(kDaysFontSize);
        _counting._lessThanAdayLeft = true;
        // No real remainder in this branch is -1, so the Update below writes the text at once,
        // even if the same second was shown before. The flag has to be set first, as Update
        // returns without it.
        _counting._totalSeconds = -1;
        Update();
    }
    if (engine::ui::Label* week = _currentZurEraWeek.get())
        week->SetText(
            LocalizedFormat::Format(Localized("ZURERA_WEEK_TITLE"), _counting._currentTournament->sequenceId()));
    Relayout();
}

// A tournament the manager has replaced is freed: the countdown waits for the next
// DoTimer to take the new one.
void UIZurEraTimer::Update() {
    if (!_counting._lessThanAdayLeft || !_counting._currentTournament) return;
    const ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    // Only the addresses are compared here, so this check has to stay ahead of the first read
    // through _currentTournament.
    if (!manager || manager->tournament() != _counting._currentTournament) return;
    const TimeSpan left = _counting._currentTournament->officialEndTimeUTC() - Tessal::CDateTime::UtcNow();
    // The division drops the fraction: 0.4 seconds left counts as 0 and reads 00:00:00.
    const int64_t seconds = left.Ticks() / TimeSpan::TicksPerSecond;
    // The label changes once per second.
    if (seconds == _counting._totalSeconds) return;
    _counting._totalSeconds = seconds;
    if (left.Ticks() <= 0) {
        ShowNextSoon();
        return;
    }
    // For example, 5025 seconds give 1 hour, 83 % 60 = 23 minutes and 45 seconds, shown as
    // 01:23:45.
    const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
    if (engine::ui::Label* timer = _timerLabel.get()) timer->SetText(text);
}

void UIZurEraTimer::ShowNextSoon() {
    // With the flag cleared Update stays idle until the labels are set again for a tournament in
    // its last day.
    _counting._lessThanAdayLeft = false;
    if (engine::ui::Label* timer = _timerLabel.get()) {
        timer->SetText(Localized("ZURERA_STATE_NEXT_SOON"));
        timer->SetFontSize(kNextSoonFontSize);
    }
    Relayout();
}

// Runs when the state or its texts are set anew; the ticks of the countdown change the label
// without it.
void UIZurEraTimer::Relayout() {
    if (UI::Generic::Layout::Layout* layout = _timerLayout.get()) layout->Align();
}
