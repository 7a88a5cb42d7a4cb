/*
 * Keeps one event manager in step with the schedule in the online settings. Each outside trigger
 * leads to StartEventTimer, which replaces the timer object, starts the countdowns still needed
 * and has SetCurrentEventManager pick the manager. A countdown that runs out picks the manager
 * again and only then raises its started or finished event, so listeners see the new state. Saved
 * timestamps in EventsSave carry over between sessions which start was announced and which event
 * was tried.
 */
#include "events/OvEventsManagerController.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "events/EventManagerUtils.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "events/hooks/EventTester.h"
#include "events/managers/BiggerJackpotEventManager.h"
#include "events/managers/CharacterDayEventManager.h"
#include "events/managers/ExpiredLimitedBoardEventManager.h"
#include "events/managers/ExpiredLimitedCharacterEventManager.h"
#include "events/managers/MysteryPowerupEventManager.h"
#include "events/managers/SpecialPowerBoardEventManager.h"
#include "events/managers/SuperMysteryBoxEventManager.h"
#include "foundation/LazyInstance.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/reflection/ReflectionWrapper.h"
#include "foundation/utilities/text/Utils.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/awards/AwardsData.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/BoardScreenView.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>

namespace {

using Tessal::Common::Extensions::StringExtensions;

using Made = LazyInstance<OvEventsManagerController>;

// A missing setting and an unreadable number both give 0, which the schedule takes as "not set":
// no end means no event, no start means no lower bound.
int64_t ReadInt64(std::string_view key) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return 0;
    return ParseWholeNumber<int64_t>(text).value_or(0);
}

// A bool setting: "true" or "false" in any case, blanks around it; anything else is
// false and logged as the settings log a text of the wrong kind.
bool ReadsTrue(std::string_view key, std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    // For " true " first is 1 and the last non-blank is 4, so four characters are kept. A text of
    // blanks only has no first position and becomes an empty word, since substr would throw on
    // npos.
    std::string_view word = first == std::string_view::npos
                                ? std::string_view()
                                : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (StringExtensions::EqualsIgnoreCase(word, "true")) return true;
    if (!StringExtensions::EqualsIgnoreCase(word, "false"))
        engine::Debug::LogError("OnlineSettings.GetValue() " + std::string(key) +
                                " returns the defaultValue because send string was " + std::string(text));
    return false;
}

// By member name ignoring case, or by decimal value; anything else is None.
OvEventType ParseEventType(std::string_view text) {
    // A number is cast without checking that an enumerator has it; CreateManager answers such a
    // value with no manager.
    if (const std::optional<int32_t> number = ParseWholeNumber<int32_t>(text)) return static_cast<OvEventType>(*number);
    OvEventType found = OvEventType::None;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<OvEventType>>([&](auto d) {
        if (StringExtensions::EqualsIgnoreCase(d.name, text)) found = d.value;
    });
    return found;
}

} // namespace

OvEventsManagerController& OvEventsManagerController::instance() {
    return Made::Get([] { return new OvEventsManagerController(); },
                     [](OvEventsManagerController& made) { made.Initialize(); });
}

OvEventsManagerController* OvEventsManagerController::existing() {
    return Made::Existing();
}

void OvEventsManagerController::ResetForTests() {
    // The timer object lives in the scene and its routines run on this scheduler, so it has to go
    // before the instance is deleted.
    if (OvEventsManagerController* made = Made::Existing())
        if (engine::GameObject* timers = made->_timerObject.get()) engine::DestroyImmediate(timers);
    Made::Reset();
}

bool OvEventsManagerController::TimerHidden() {
    std::string text;
    // A missing setting is plain false; only a text that is present but unreadable gets logged.
    return OnlineSettingsLookup::TryGetValue(ONLINE_SETTING_EVENT_HIDE_TIMER, text) &&
           ReadsTrue(ONLINE_SETTING_EVENT_HIDE_TIMER, text);
}

void OvEventsManagerController::Initialize() {
    // A second call would subscribe each handler twice, and each trigger would then rebuild the
    // timers twice.
    if (_isInitialized) return;
    _onDownloaded =
        Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler([this] { StartEventTimer(); });
    _onResumed = UIScreenController::OnApplicationResumed.Subscribe([this] { StartEventTimer(); });
    _onAgeChanged = Info::AgeRestriction::restrictionChanged().Subscribe([this] { StartEventTimer(); });
    _onRefreshed = AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType type) { OnHasRefreshed(type); });
    // Applies the settings already at hand instead of waiting for the first of the triggers above.
    StartEventTimer();
    _isInitialized = true;
}

// None serves as a wildcard for whichever event is scheduled. Activity is asked anew on each call,
// so a manager can be held here and still not be returned.
IEventManager* OvEventsManagerController::GetActiveEventManager(OvEventType desiredEventType) const {
    if (!_currentEventManager) return nullptr;
    if (desiredEventType != OvEventType::None && desiredEventType != _currentEventManager->GetEventType())
        return nullptr;
    return _currentEventManager->IsEventActive() ? _currentEventManager.get() : nullptr;
}

void OvEventsManagerController::LogWrongManagerType(const std::type_info& type) {
    using VARNOK::Components::Utilities::TypeRegistry;
    // The class's own name, as the log reader knows it, and the trace on the same line.
    std::string name, full, module, definitionName, definitionFull;
    TypeRegistry::SplitName(TypeRegistry::Demangle(type), name, full, module, definitionName, definitionFull);
    engine::Debug::LogError("The type of specified manager could not be found: " + name +
                            ", stack trace: " + Utils::stackTrace());
}

// The id, start, end and type all follow the same switch, so a tester schedule is never mixed with
// values from the settings.
int64_t OvEventsManagerController::GetCurrentEventID() {
    return Globals::DEBUG_USE_EVENT_TESTER ? EventTester::GetEventID() : ReadInt64(ONLINE_SETTING_EVENT_ID);
}

int64_t OvEventsManagerController::StartTimestampForCurrentEventType() {
    return Globals::DEBUG_USE_EVENT_TESTER ? EventTester::GetEventStartTime() : ReadInt64(ONLINE_SETTING_EVENT_START);
}

int64_t OvEventsManagerController::EndTimestampForCurrentEventType() {
    return Globals::DEBUG_USE_EVENT_TESTER ? EventTester::GetEventEndTime() : ReadInt64(ONLINE_SETTING_EVENT_END);
}

// Keeps the fraction of a second, which the strict comparisons with whole-second deadlines depend
// on.
double OvEventsManagerController::GetUnixCurrentTimestamp() {
    int64_t ticks = Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks;
    return static_cast<double>(ticks) / static_cast<double>(DateTime::TicksPerSecond);
}

bool OvEventsManagerController::IsAnyEventEnabled() {
    int64_t end = EndTimestampForCurrentEventType();
    int64_t start = StartTimestampForCurrentEventType();
    double now = GetUnixCurrentTimestamp();
    // The end is mandatory, the start is not. With start 100 and end 200 the event is off at
    // 100.0, on at 100.5 and off again at 200.0.
    if (end <= 0) return false;
    if (start <= 0) return now < static_cast<double>(end);
    return static_cast<double>(start) < now && now < static_cast<double>(end);
}

OvEventType OvEventsManagerController::GetEnabledEventType() {
    if (!IsAnyEventEnabled()) return OvEventType::None;
    if (Globals::DEBUG_USE_EVENT_TESTER) return EventTester::GetEventType();
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(ONLINE_SETTING_EVENT_TYPE, text)) return OvEventType::None;
    return ParseEventType(text);
}

std::unique_ptr<IEventManager> OvEventsManagerController::CreateManager(OvEventType type, int64_t eventID) {
    switch (type) {
    case OvEventType::SpecialPowerBoard:
        return SpecialPowerBoardEventManager::Create(type, eventID);
    case OvEventType::SuperMysteryBox:
        return SuperMysteryBoxEventManager::Create(type, eventID);
    case OvEventType::ExpiredLimitedCharacter:
        return ExpiredLimitedCharacterEventManager::Create(type, eventID);
    case OvEventType::BiggerJackpot:
        return BiggerJackpotEventManager::Create(type, eventID);
    case OvEventType::MysteryPowerup:
        return MysteryPowerupEventManager::Create(type, eventID);
    case OvEventType::ExpiredLimitedBoard:
        return ExpiredLimitedBoardEventManager::Create(type, eventID);
    case OvEventType::CharacterDay:
        return CharacterDayEventManager::Create(type, eventID);
    case OvEventType::CharacterName:
        return CharacterNameEventManager::Create(type, eventID);
    default:
        return nullptr;
    }
}

void OvEventsManagerController::SetCurrentEventManager() {
    // Must come before any replacement below, as the old manager's unsaved progress would be lost
    // with it.
    if (_currentEventManager) _currentEventManager->SaveProgress();
    OvEventType type = GetEnabledEventType();
    int64_t id = GetCurrentEventID();
    // Same id and type: the manager stays with what it holds in memory, for instance after a
    // resume. Listeners are still told, so they must cope with a change event that brings no new
    // manager.
    if (_currentEventManager && _currentEventManager->GetEventID() == id &&
        _currentEventManager->GetEventType() == type) {
        OnOvEventChangedHandler.Invoke();
        return;
    }
    if (type != OvEventType::CharacterName) AwardsData::ResetWordyWeekendChallengeOneWeekend();
    // While the age answer is pending the previous manager stays and no change is announced. The
    // age subscription made in Initialize runs this path again later.
    if (Info::AgeRestriction::waitForAgeRestriction()) return;
    _currentEventManager = CreateManager(type, id);
    OnOvEventChangedHandler.Invoke();
}

void OvEventsManagerController::StartEventTimer() {
    int64_t end = EndTimestampForCurrentEventType();
    int64_t start = StartTimestampForCurrentEventType();
    int64_t now = static_cast<int64_t>(std::trunc(GetUnixCurrentTimestamp()));

    // Ends the countdowns hosted on the old object; otherwise each rebuild would add another pair
    // and the events would be raised more than once.
    if (engine::GameObject* old = _timerObject.get()) engine::DestroyImmediate(old);
    engine::GameObject* timers = engine::GameObject::Create(TIMER_OBJECT_NAME);
    engine::DontDestroyOnLoad(timers);
    auto* host = timers->AddComponent<Tessal::Common::Utility::NewBehaviour>();
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        timers->transform(), VARNOK::Common::Utilities::HierarchyPathType::DynamicManagers, false);
    _timerObject = timers;

    // A start already recorded starts no countdown and raises no started event again.
    if (EventsSave::lastTimeAnEventWasStarted() < start) host->StartCoroutine(TimerToEventStart(start));
    // Since now is cut to whole seconds, an end of 200 still gets its countdown at 199.9 (200 -
    // 199 = 1), but none from 200 on.
    if (end > 0 && end - now > 0) host->StartCoroutine(TimerToEventFinish(end));
    // Picks the manager at once, so an event already under way does not wait for a countdown.
    SetCurrentEventManager();
}

engine::Routine OvEventsManagerController::TimerToEventStart(int64_t deadline) {
    // Past the start, not on it: at the start second itself the event is not on yet.
    while (GetUnixCurrentTimestamp() <= static_cast<double>(deadline))
        co_yield {};
    // The recorded second is never below the deadline: leaving the loop at 100.4 with start 100
    // stores 100, and StartEventTimer's "less than start" test then fails for this event.
    EventsSave::SetLastTimeAnEventWasStarted(static_cast<int64_t>(std::trunc(GetUnixCurrentTimestamp())));
    SetCurrentEventManager();
    OnOvEventStartedHandler.Invoke();
}

engine::Routine OvEventsManagerController::TimerToEventFinish(int64_t deadline) {
    // Stops on the deadline itself, unlike the start countdown, because IsAnyEventEnabled already
    // counts the end second as over.
    while (GetUnixCurrentTimestamp() < static_cast<double>(deadline))
        co_yield {};
    SetCurrentEventManager();
    OnOvEventFinishedHandler.Invoke();
}

void OvEventsManagerController::OnHasRefreshed(RefreshType refreshType) {
    if (!AppRefreshHandler::HasFlag(refreshType, RefreshType::Data)) return;
    // The saved data may just have been replaced: nothing of the old manager is kept.
    _currentEventManager.reset();
    // With the manager gone, SetCurrentEventManager has nothing to save over the new data and
    // cannot take its "same event" shortcut, so the manager is built afresh.
    StartEventTimer();
}

int64_t OvEventsManagerController::TimeLeftInSeconds() const {
    int64_t now = static_cast<int64_t>(std::trunc(GetUnixCurrentTimestamp()));
    if (!_currentEventManager || !_currentEventManager->IsEventActive()) return 0;
    int64_t end = EndTimestampForCurrentEventType();
    // Cutting now to whole seconds rounds the remainder up: at 199.5 with end 200 one second is
    // left.
    return end <= 0 ? 0 : end - now;
}

void OvEventsManagerController::CurrentEventHasBeenTriedNow() {
    // The end timestamp stands for the event here, so moving "event_end" makes the same event
    // count as untried.
    if (_currentEventManager) EventsSave::SetLastTimeAnEventHasBeenTried(EndTimestampForCurrentEventType());
}

bool OvEventsManagerController::HasTheCurrentEventBeenTried() const {
    return _currentEventManager && EventsSave::lastTimeAnEventHasBeenTried() == EndTimestampForCurrentEventType();
}

void OvEventsManagerController::RestoreBoardAfterEventIfNeeded() {
    if (!EventsSave::shouldRestoreItemAfterEvent()) return;
    // The lent board stays only while the event that lent it is still running; a different event
    // id lets the restore go ahead.
    if (TimeLeftInSeconds() > 0 && EventsSave::lastEventID() == GetCurrentEventID()) return;
    Info::Boards::BoardId current = PlayerSave::currentBoardId();
    Info::Boards::BoardId previous = PlayerSave::previousBoardId();
    std::string lent = EventsSave::lastEventItemID();
    if (!lent.empty()) {
        const auto& boards = EventManagerUtils::GetCachedEventValueDict<Info::Boards::BoardId>();
        auto found = boards.find(lent);
        // Acts only if the lent board is still the selected one, so a board the player has chosen
        // since is not overridden.
        if (found != boards.end() && found->second == current) {
            Data::Managers::BoardManager::LockBoard(current);
            // An existing board screen makes the switch itself; without one the choice is written
            // straight to the save.
            if (IBoardScreenView* view = BoardScreenView::instance())
                view->SelectCurrentlyShownBoard(previous);
            else
                PlayerSave::SetCurrentBoardId(previous);
        }
    }
    // Cleared even when no board was switched, so the check is not repeated until something sets
    // the flag again.
    EventsSave::SetShouldRestoreItemAfterEvent(false);
}

bool OvEventsManagerController::DoesCharacterMatchCurrentEvent(Characters::CharacterId characterId) const {
    IEventManager* manager = GetActiveEventManager(OvEventType::None);
    if (!manager) return false;
    OvEventType type = manager->GetEventType();
    // Checked before the value is read, since other event types have no character to compare.
    if (type != OvEventType::ExpiredLimitedCharacter && type != OvEventType::CharacterDay) return false;
    bool found = false;
    Characters::CharacterId value = manager->GetEventValue<Characters::CharacterId>(found);
    return found && value == characterId;
}
