#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/GameObject.h"
#include "events/IEventManager.h"
#include "startup/hooks/SpecialEventChanges.h"
#include "storage/save/AppRefresh.h"

// The special-event scheduler: one event at a time, read from the online settings
// ("event_id", "event_start", "event_end", "event_type"). It keeps the manager of
// the scheduled type and counts down to the start and the end on a scene object
// "EventTimers" that survives scene loads; every download, resume, age change and
// data refresh rebuilds the countdowns from the wall clock. Deadlines are UTC Unix
// seconds compared with the clock every frame, so a countdown of days neither
// drifts nor stalls. An event is on strictly between start and end. Main thread.
class OvEventsManagerController {
public:
    static constexpr const char* ONLINE_SETTING_EVENT_ID = "event_id";
    static constexpr const char* ONLINE_SETTING_EVENT_START = "event_start";
    static constexpr const char* ONLINE_SETTING_EVENT_END = "event_end";
    static constexpr const char* ONLINE_SETTING_EVENT_TYPE = "event_type";
    static constexpr const char* ONLINE_SETTING_EVENT_VALUE = "event_value";
    static constexpr const char* ONLINE_SETTING_TITLE_FIRST = "event_popup_title_first";
    static constexpr const char* ONLINE_SETTING_TITLE_SECOND = "event_popup_title_second";
    static constexpr const char* ONLINE_SETTING_DESCRIPTION_FIRST = "event_popup_description_first";
    static constexpr const char* ONLINE_SETTING_DESCRIPTION_SECOND = "event_popup_description_second";
    static constexpr const char* ONLINE_SETTING_EVENT_CATEGORY = "event_category";
    static constexpr const char* ONLINE_SETTING_EVENT_RIBBON_TEXT = "event_ribbon_text";
    static constexpr const char* ONLINE_SETTING_EVENT_MEGA_JACKPOT_MB_VALUE = "event_jackpot_mysterybox_value";
    static constexpr const char* ONLINE_SETTING_EVENT_MEGA_JACKPOT_SMB_VALUE = "event_jackpot_supermysterybox_value";
    static constexpr const char* ONLINE_SETTING_EVENT_THEME = "event_theme";
    static constexpr const char* ONLINE_SETTING_EVENT_HIDE_TIMER = "event_hide_timer";
    static constexpr const char* TIMER_OBJECT_NAME = "EventTimers";

    static inline engine::Event<> OnOvEventStartedHandler;
    static inline engine::Event<> OnOvEventFinishedHandler;
    // The start-up's event: the bundle manager listens to it too.
    static inline engine::Event<>& OnOvEventChangedHandler = SpecialEventChanges::OnOvEventChangedHandler;

    // Made, and initialised, on first use.
    static OvEventsManagerController& instance();
    // The scheduler once made (by the start-up), else none.
    static OvEventsManagerController* existing();
    // Drops the instance, its manager and its timer object (tests).
    static void ResetForTests();
    // "event_hide_timer": on only when it reads "true" (any case, blanks around it),
    // the one reading for every countdown the switch hides.
    static bool TimerHidden();

    void Initialize();

    IEventManager* GetActiveEventManager(OvEventType desiredEventType) const;
    template <typename T>
    T* GetTypeOfActiveEventManager() const {
        if (!_currentEventManager || !_currentEventManager->IsEventActive()) return nullptr;
        if (T* manager = dynamic_cast<T*>(_currentEventManager.get())) return manager;
        LogWrongManagerType(typeid(T));
        return nullptr;
    }
    // The scheduled manager, active or not.
    IEventManager* currentEventManager() const { return _currentEventManager.get(); }

    void RestoreBoardAfterEventIfNeeded();
    int64_t TimeLeftInSeconds() const;
    void CurrentEventHasBeenTriedNow();
    bool HasTheCurrentEventBeenTried() const;
    bool DoesCharacterMatchCurrentEvent(Characters::CharacterId characterId) const;

    // The schedule as read now (also the event tester's, while its switch is set).
    static int64_t GetCurrentEventID();
    static int64_t StartTimestampForCurrentEventType();
    static int64_t EndTimestampForCurrentEventType();
    static double GetUnixCurrentTimestamp();
    static bool IsAnyEventEnabled();
    static OvEventType GetEnabledEventType();
    // The manager class of a type; none for None and values outside the table.
    static std::unique_ptr<IEventManager> CreateManager(OvEventType type, int64_t eventID);

private:
    OvEventsManagerController() = default;

    void StartEventTimer();
    void OnHasRefreshed(RefreshType refreshType);
    void SetCurrentEventManager();
    engine::Routine TimerToEventStart(int64_t deadline);
    engine::Routine TimerToEventFinish(int64_t deadline);
    static void LogWrongManagerType(const std::type_info& type);

    std::unique_ptr<IEventManager> _currentEventManager;
    bool _isInitialized = false;
    engine::Ref<engine::GameObject> _timerObject;
    engine::Connection _onDownloaded;
    engine::Connection _onResumed;
    engine::Connection _onAgeChanged;
    engine::Connection _onRefreshed;
};
