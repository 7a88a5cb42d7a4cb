#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "foundation/utilities/time/DateTime.h"

#include <array>
#include <cstdint>

namespace ZurEra {

// Warns with a banner 10 minutes before the tournament's official end, wherever the
// player is, and 1 minute before it in a run only. The next warning is kept as a
// UTC time point and compared with the clock each frame, so a week-long wait counts
// exactly (a float of seconds could not count frames that far).
class ZurEraNotificationSlideInManager : public engine::Behaviour {
public:
    static constexpr const char* GAME_OBJECT_NAME = "ZurEraNotificationManager";
    static constexpr std::array<int32_t, 2> _warningTimesInMinutes{10, 1};
    static constexpr std::array<bool, 2> _areWarningTimesGameOnly{false, true};
    // A warning found more than this late is dropped rather than shown.
    static constexpr double kStaleSeconds = 30;

    // Once the manager exists: the persistent object and the first schedule.
    static void Init();
    static ZurEraNotificationSlideInManager* instance();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

    void InitiateWarningTimes();
    void CalculateNextWarningTime();

    bool doUseTimer() const { return _doUseTimer; }
    int32_t timeToShowOnLabel() const { return _timeToShowOnLabel; }
    DateTime warningTimeUtc() const { return _warningTimeUtc; }

private:
    static inline ZurEraNotificationSlideInManager* _instance = nullptr;
    static inline bool _applicationIsQuitting = false;

    bool _isCurrentWarningTimerGameOnly = false;
    int32_t _timeToShowOnLabel = 0;
    DateTime _warningTimeUtc;
    bool _doUseTimer = false;
    DateTime _originalTourEndDate;
    engine::Connection _changed;

public:
    ~ZurEraNotificationSlideInManager() override;
};

} // namespace ZurEra
