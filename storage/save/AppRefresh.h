#pragma once
#include <cstdint>
#include <functional>

#include "foundation/Event.h"
#include "foundation/HookSlot.h"

// App-wide refreshes: the refresh routine raises `willRefresh` with its type before
// anything is rebuilt, `refresh` one frame later (first for Data, then for UI) and
// `hasRefreshed` after it. The routine belongs to the start-up code
// (AppRefreshHandler, startup/), installed by the remote configuration's start-up;
// until then a request is dropped, as there is nothing to refresh. The events live
// with the save, the lowest layer that listens to them, so that every manager from
// the save up can subscribe before the routine exists.
enum class RefreshType : int32_t { UI = 1, Data = 2, MemoryWarning = 4 };

constexpr RefreshType operator|(RefreshType a, RefreshType b) {
    return static_cast<RefreshType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class IAppRefreshHandler {
public:
    virtual ~IAppRefreshHandler() = default;
    virtual void StartRefresh(RefreshType type, std::function<void()> callback) = 0;
    // Marks a refresh as pending; the cloud-save and save routines start it later.
    virtual void QueueAppRefresh() = 0;
    virtual bool pendingAppRefresh() const = 0;
    virtual bool refreshInProgress() const = 0;
};

class AppRefresh : public HookSlot<IAppRefreshHandler> {
public:
    static inline Event<RefreshType> willRefresh;
    static inline Event<RefreshType> refresh;
    static inline Event<RefreshType> hasRefreshed;

    static bool HasFlag(RefreshType type, RefreshType flag) {
        return (static_cast<int32_t>(type) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
    }
    // Without a refresh routine there is nothing to refresh: the request is dropped.
    static void StartRefresh(RefreshType type, std::function<void()> callback) {
        Call<&IAppRefreshHandler::StartRefresh>(type, std::move(callback));
    }
    static void QueueAppRefresh() { Call<&IAppRefreshHandler::QueueAppRefresh>(); }
    static bool pendingAppRefresh() { return Call<&IAppRefreshHandler::pendingAppRefresh>(); }
    static bool refreshInProgress() { return Call<&IAppRefreshHandler::refreshInProgress>(); }
};
