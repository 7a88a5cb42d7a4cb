#pragma once
#include "engine/loop/Routine.h"
#include "storage/save/AppRefresh.h"

#include <cstdint>
#include <functional>

// The app-wide refresh: the one signal that the player's data or the interface must
// be rebuilt (after cloud save replaced the data, a save game switch, a language
// change, a memory clean-up). A refresh takes two frames: frame 1 raises
// `willRefresh` with the whole type; frame 2 raises `refresh` once per flag (Data
// first, then UI; MemoryWarning never), then `hasRefreshed` with the whole type, and
// calls the caller's callback. The routine runs on the shared runner, so it survives
// scene changes. The events are the save's (AppRefresh), so that every layer from the
// save up can listen before this handler exists; Install puts the routine there.
//
// Refreshes may overlap: `refreshInProgress` stays true until the last running one
// has ended, so a second refresh never clears the flag under the first. Main thread.
class AppRefreshHandler {
public:
    static inline Event<RefreshType>& willRefresh = AppRefresh::willRefresh;
    static inline Event<RefreshType>& refresh = AppRefresh::refresh;
    static inline Event<RefreshType>& hasRefreshed = AppRefresh::hasRefreshed;

    // Makes AppRefresh's requests start this routine.
    static void Install();
    static void Uninstall();

    // Runs the first frame at once; a caller that must wait yields on the handle.
    static engine::RoutineHandle StartRefresh(RefreshType restartType, std::function<void()> callback = nullptr);
    // Marks a refresh as asked for; the next refresh that starts clears it.
    static void QueueAppRefresh() { s_pendingAppRefresh = true; }
    static bool HasFlag(RefreshType type, RefreshType flag) { return AppRefresh::HasFlag(type, flag); }

    static bool refreshInProgress() { return s_runningRefreshes > 0; }
    static bool pendingAppRefresh() { return s_pendingAppRefresh; }

    // Forgets a pending refresh, as at process start (tests).
    static void ResetForTests();

private:
    static engine::Routine RefreshRoutine(RefreshType restartType, std::function<void()> callback);

    static inline int32_t s_runningRefreshes = 0;
    static inline bool s_pendingAppRefresh = false;
};
