/*
 * Drives the tournament banner and the panel that replaces it while no tournament is held. The
 * banner picks its state once from the manager's tournament, the clock and the score; its frame
 * update then moves it on from Ongoing by the clock and rebuilds countdown texts. Both read the
 * manager afresh through ZurEraRoot and cope with there being none. The offline panel swaps its
 * two views, remembers the screens that show it, and turns a tap into a new tournament request.
 * Initialise the banner before expecting updates: without a held tournament they do nothing.
 */
#include "ui/tournament/ZurEraStateHelpers.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "tournament/ITournament.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/tournament/ZurEraStandingsHost.h"
#include "ui/tournament/ZurEraText.h"

#include <cstdio>

namespace ZurEra::UI {

namespace {

// From this many whole days ahead, a next start counts as already begun and gets no countdown.
constexpr int32_t kStartedDays = 100;

const char* StateName(ZurEraNormalStateHelper::NormalStateType state) {
    switch (state) {
    case ZurEraNormalStateHelper::NormalStateType::Ongoing:
        return "Ongoing";
    case ZurEraNormalStateHelper::NormalStateType::WaitingForResults:
        return "WaitingForResults";
    case ZurEraNormalStateHelper::NormalStateType::Over:
        return "Over";
    }
    return "?";
}

// The texts change only where the time left is a whole number of seconds: each whole
// second and each open stretch between two of them gets a number of its own. The
// target may lie between two seconds of the clock.
int64_t SpanStretch(DateTime target, DateTime now) {
    // Division truncates toward zero, so a negative remainder steps down one to give the floor.
    // 2.5 s left gives 5, exactly 2 s gives 4, 1.5 s gives 3, and half a second past the target
    // gives -1.
    const int64_t ticks = (target - now).Ticks();
    int64_t whole = ticks / DateTime::TicksPerSecond;
    const int64_t rest = ticks % DateTime::TicksPerSecond;
    if (rest < 0) --whole;
    return whole * 2 + (rest != 0 ? 1 : 0);
}

} // namespace

// ---- banner

ENGINE_REMAP_REFERENCES(ZurEraNormalStateHelper, engine::Behaviour)

std::string ZurEraNormalStateHelper::GetTimeLeftFormatted(TimeSpan span) {
    // Days are folded into the hours, so 3 days 4 hours reads 76:00:00. Two digits are a minimum
    // width, not a limit.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Days() * 24 + span.Hours(), span.Minutes(), span.Seconds());
    return text;
}

// Gives whole days, rounded down, from one day up, and a clock below that: 47 hours gives "1", 23
// hours gives "23:00:00".
std::string ZurEraNormalStateHelper::GetDaysLeft(DateTime end) {
    const DateTime now = Tessal::CDateTime::UtcNow();
    if (now > end) return ZERO_CLOCK;
    const TimeSpan span = end - now;
    if (span.Days() < 1) return GetTimeLeftFormatted(span);
    return std::to_string(span.Days());
}

// Its thresholds must stay in step with GetDaysLeft, as the two results are shown side by side: a
// day count needs a day word, a clock the time-left wording.
std::string ZurEraNormalStateHelper::GetDaysPostfix(DateTime end) {
    const DateTime now = Tessal::CDateTime::UtcNow();
    if (now > end) return ZERO_CLOCK;
    const int32_t days = (end - now).Days();
    if (days >= 2) return Text("ZURERA_STATE_DAYS_LEFT");
    if (days == 1) return Text("ZURERA_STATE_DAYS_LEFT_SINGLE");
    return Text("ZURERA_STATE_TIME_LEFT");
}

// True also for a start 100 days or more away, which makes SetOverState choose the "soon" text
// over a countdown.
bool ZurEraNormalStateHelper::HasNextTournamentStarted(DateTime next) {
    const DateTime now = Tessal::CDateTime::UtcNow();
    if (now > next) return true;
    return (next - now).Days() >= kStartedDays;
}

std::string ZurEraNormalStateHelper::GetTimeToNextTournament(DateTime next) {
    const DateTime now = Tessal::CDateTime::UtcNow();
    if (now > next) return ZERO_CLOCK;
    const TimeSpan span = next - now;
    if (span.Days() >= kStartedDays) return {};
    return GetTimeLeftFormatted(span);
}

void ZurEraNormalStateHelper::SetLeft(const ITournament& tournament) {
    if (engine::ui::Label* left = _leftLabel.get())
        left->SetText(TextFormat("ZURERA_WEEK_TITLE", tournament.sequenceId()));
}

void ZurEraNormalStateHelper::SetRight(std::string text) {
    engine::ui::Label* right = _rightLabel.get();
    // Setting a label is skipped when the text is the same, as with a day count that holds through
    // many rebuilds.
    if (right && right->text() != text) right->SetText(std::move(text));
}

void ZurEraNormalStateHelper::InitNormalState() {
    IManager* manager = ZurEraRoot::manager();
    const ITournament* tournament = manager ? manager->tournament() : nullptr;
    if (!tournament) {
        engine::Debug::LogError("Normal State triggered while no Tournament Data is available.");
        return;
    }
    // A borrowed pointer, kept so that Update can tell whether the manager still holds this same
    // tournament.
    _shown._currentTournament = tournament;
    if (Tessal::CDateTime::UtcNow() > tournament->officialEndTimeUTC()) {
        // Past the end, only a player with a score of at least 1 and no result yet has something
        // to wait for; otherwise the tournament is over.
        if (!tournament->hasResult() && manager->score() >= 1)
            SetWaitingForResultsState(*tournament);
        else
            SetOverState(*tournament);
    } else if (tournament->isFinished()) {
        SetOverState(*tournament);
    } else {
        SetOngoingState(*tournament);
    }
}

void ZurEraNormalStateHelper::SetOngoingState(const ITournament& tournament) {
    _shown._currentState = NormalStateType::Ongoing;
    SetLeft(tournament);
    const DateTime end = tournament.officialEndTimeUTC();
    // With 3 days 5 hours left the coloured part is "3"; with 5 hours left it is "05:00:00".
    SetRight(
        Tessal::Common::Extensions::StringExtensions::Format(DAYS_LEFT_FORMAT, GetDaysLeft(end), GetDaysPostfix(end)));
    _shown._shownSpan = SpanStretch(end, Tessal::CDateTime::UtcNow());
}

void ZurEraNormalStateHelper::SetWaitingForResultsState(const ITournament& tournament) {
    _shown._currentState = NormalStateType::WaitingForResults;
    SetLeft(tournament);
    SetRight(Text("ZURERA_STATE_WAIT_FOR_RESULTS"));
}

void ZurEraNormalStateHelper::SetOverState(const ITournament& tournament) {
    _shown._currentState = NormalStateType::Over;
    SetLeft(tournament);
    IManager* manager = ZurEraRoot::manager();
    // Without a manager the earliest date stands in, which counts as started and so leads to the
    // "soon" text.
    const DateTime next = manager ? manager->nextTournamentFetchTime() : DateTime::MinValue();
    const DateTime now = Tessal::CDateTime::UtcNow();
    // The started check must come first: a past start has negative hours, which would pass the
    // threshold too. At 30 hours the countdown shows; at 101 hours it does not.
    if (!HasNextTournamentStarted(next) && (next - now).TotalHours() <= HOURS_THRESHOLD)
        SetRight(Tessal::Common::Extensions::StringExtensions::Format(
            "{0} [B6CCE0]{1}[-]", Text("ZURERA_STATE_NEXT_IN"), GetTimeToNextTournament(next)));
    else
        SetRight(Text("ZURERA_STATE_NEXT_SOON"));
    // Stored for the "soon" text as well, so Update keeps coming back here and the countdown
    // appears once the start is within 100 hours.
    _shown._shownSpan = SpanStretch(next, now);
}

// The texts show whole seconds: they are built again only when the time left crosses
// one. A tournament the manager has replaced is gone: the banner waits for its host to
// hand it the new one.
void ZurEraNormalStateHelper::Update() {
    const ITournament* tournament = _shown._currentTournament;
    if (!tournament) return;
    IManager* manager = ZurEraRoot::manager();
    // Compares addresses only, before anything is read through the held pointer, which may no
    // longer point at a live tournament.
    if (!manager || manager->tournament() != tournament) return;
    const DateTime now = Tessal::CDateTime::UtcNow();
    switch (_shown._currentState) {
    case NormalStateType::Ongoing:
        if (now > tournament->officialEndTimeUTC()) {
            if (manager->score() >= 1)
                SetWaitingForResultsState(*tournament);
            else
                SetOverState(*tournament);
        } else if (SpanStretch(tournament->officialEndTimeUTC(), now) != _shown._shownSpan) {
            SetOngoingState(*tournament);
        }
        break;
    case NormalStateType::WaitingForResults:
        // The banner does not leave this state by itself; once the result is there, it passes the
        // matter to the reward helper on each update.
        if (tournament->hasResult()) ZurEraRewardHelper::RefreshPendingResults();
        break;
    case NormalStateType::Over:
        // The fetch time is read anew, so a changed schedule also rebuilds the text.
        if (SpanStretch(manager->nextTournamentFetchTime(), now) != _shown._shownSpan) SetOverState(*tournament);
        break;
    default:
        engine::Debug::LogError(std::string("No avilable handler for case ") + StateName(_shown._currentState));
        break;
    }
}

// ---- offline panel

ENGINE_REMAP_REFERENCES(ZurEraOfflineStateHelper, engine::Behaviour)

void ZurEraOfflineStateHelper::SetState(OfflineState newState, ZurEraStandingsHost* zurEraScreen,
                                        ZurEraStandingsHost* zurEraGOScreen) {
    // Owners are borrowed and stored before the state is applied, so later calls may pass null for
    // both.
    if (zurEraScreen) _told._zurEraOnlineScreen = zurEraScreen;
    if (zurEraGOScreen) _told._zurEraOnlineGameOverScreen = zurEraGOScreen;
    switch (newState) {
    case OfflineState::Loading:
        SetLoadingState();
        break;
    case OfflineState::TryAgain:
        SetTryAgainState();
        break;
    default:
        engine::Debug::LogError("No state found for " + std::to_string(static_cast<int32_t>(newState)) + ".");
        break;
    }
}

void ZurEraOfflineStateHelper::SetPressedLook(bool enabled) {
    if (auto* overlay = gameObject()->GetComponent<UIButtonOverlayOff>()) overlay->SetEnabled(enabled);
}

void ZurEraOfflineStateHelper::SetTryAgainState() {
    _told._state = OfflineState::TryAgain;
    if (auto* g = _loadingState.get()) g->SetActive(false);
    if (auto* g = _tryAgainState.get()) g->SetActive(true);
    if (auto* l = _tryAgainDescriptionLabel.get()) l->SetText(Text("CONNECTION_PROBLEM"));
    if (auto* l = _tryAgainButtonLabel.get()) l->SetText(Text("BUTTON_TRY_AGAIN"));
    // Aligning follows the new texts, so that the layout works with the labels as they now read.
    if (auto* layout = _tryAgainLayout.get()) layout->Align();
    SetPressedLook(true);
}

void ZurEraOfflineStateHelper::SetLoadingState() {
    _told._state = OfflineState::Loading;
    if (auto* g = _tryAgainState.get()) g->SetActive(false);
    if (auto* g = _loadingState.get()) g->SetActive(true);
    if (auto* l = _loadingLabel.get()) l->SetText(Text("SOCIAL_BUTTON_FEEDBACK_CONNECTING"));
    if (auto* layout = _loadingLayout.get()) layout->Align();
    SetPressedLook(false);
}

void ZurEraOfflineStateHelper::EnableLoadingOverlay() {
    // The tournament screen comes before the game-over one, and only the first that has an overlay
    // gets it shown.
    for (ZurEraStandingsHost* owner : {_told._zurEraOnlineScreen, _told._zurEraOnlineGameOverScreen})
        if (owner && owner->parts.loadingOverlay) {
            owner->parts.loadingOverlay->SetActive(true);
            return;
        }
}

void ZurEraOfflineStateHelper::OnClick() {
    EnableLoadingOverlay();
    // Loading is set before the request, so that a state set in answer to the request is not
    // overwritten by it.
    SetState(OfflineState::Loading, nullptr, nullptr);
    if (IManager* manager = ZurEraRoot::manager()) manager->RefreshTournament();
}

} // namespace ZurEra::UI
