/*
 * Schedules one tournament warning at a time and queues its banner when the clock reaches it.
 * CalculateNextWarningTime picks the warning from the tournament's official end, Update waits for
 * it and, once it is shown or dropped, schedules again; a tournament change reschedules only if
 * the end has moved. With no manager, no tournament or no warning left, _doUseTimer is false and
 * Update does nothing.
 */
#include "tournament/ZurEraNotificationSlideInManager.h"

#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/controller/UIScreenController.h"

namespace ZurEra {

void ZurEraNotificationSlideInManager::Init() {
    if (_instance || _applicationIsQuitting) return;
    engine::GameObject* object = engine::GameObject::Create(GAME_OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    _instance = object->AddComponent<ZurEraNotificationSlideInManager>();
    _instance->CalculateNextWarningTime();
}

ZurEraNotificationSlideInManager* ZurEraNotificationSlideInManager::instance() {
    Init();
    return _instance;
}

ZurEraNotificationSlideInManager::~ZurEraNotificationSlideInManager() {
    if (_instance == this) _instance = nullptr;
}

void ZurEraNotificationSlideInManager::OnEnable() {
    _changed = ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [this](const TournamentChangedEventArgs&) { InitiateWarningTimes(); });
}

void ZurEraNotificationSlideInManager::OnDisable() {
    _changed = {};
}

// The quitting flag keeps a late instance() call from creating a new object during shutdown; the
// caller gets null instead.
void ZurEraNotificationSlideInManager::OnApplicationQuit() {
    _applicationIsQuitting = true;
    _instance = nullptr;
}

void ZurEraNotificationSlideInManager::CalculateNextWarningTime() {
    _doUseTimer = false;
    IManager* manager = ZurEraRoot::manager();
    if (!manager || !manager->tournament()) return;
    const DateTime end = manager->tournament()->officialEndTimeUTC();
    const DateTime now = Tessal::CDateTime::UtcNow();
    // Takes the first warning still ahead, so the minutes must be listed in descending order. For
    // an end at 12:00, a clock at 11:45 gives 11:50, 11:52 gives 11:59 and 11:59:30 gives none.
    // The strict comparison also passes over a warning due right now, so Update's call moves on
    // instead of repeating it.
    for (size_t i = 0; i < _warningTimesInMinutes.size(); ++i) {
        const TimeSpan before = TimeSpan::FromMinutes(_warningTimesInMinutes[i]);
        if (!(end > now + before)) continue;
        _isCurrentWarningTimerGameOnly = _areWarningTimesGameOnly[i];
        _warningTimeUtc = end - before;
        _timeToShowOnLabel = _warningTimesInMinutes[i];
        _doUseTimer = true;
        return;
    }
}

void ZurEraNotificationSlideInManager::InitiateWarningTimes() {
    IManager* manager = ZurEraRoot::manager();
    if (!manager || !manager->tournament()) return;
    const DateTime end = manager->tournament()->officialEndTimeUTC();
    if (end == _originalTourEndDate) return;
    _originalTourEndDate = end;
    CalculateNextWarningTime();
}

void ZurEraNotificationSlideInManager::Update() {
    if (!_doUseTimer) return;
    const DateTime now = Tessal::CDateTime::UtcNow();
    if (now < _warningTimeUtc) return;
    // Due long ago (the app was suspended): the minutes it would show are past.
    if (now - _warningTimeUtc > TimeSpan::FromSeconds(kStaleSeconds)) {
        CalculateNextWarningTime();
        return;
    }
    if (_isCurrentWarningTimerGameOnly) {
        VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
        // Outside a run the warning is dropped, not held back until a run starts.
        if (!game || !game->IsInGame.Value()) {
            CalculateNextWarningTime();
            return;
        }
    }
    if (UIScreenController* controller = UIScreenController::Instance()) {
        SlideIn slideIn;
        slideIn.type = SlideInType::ZurEraTimer;
        slideIn.value = _timeToShowOnLabel;
        controller->QueueSlideIn(std::move(slideIn));
    }
    CalculateNextWarningTime();
}

} // namespace ZurEra
