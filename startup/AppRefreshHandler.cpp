/*
 * Runs the refresh as a coroutine and offers it to the save layer through one static adapter. A
 * request made to AppRefresh passes through that adapter into StartRefresh, which hands
 * RefreshRoutine to the shared runner. The pending flag and the running count are static, so
 * direct callers and the save see the same state.
 */
#include "startup/AppRefreshHandler.h"

#include "foundation/scheduling/tasks/CoroutineUtil.h"

using Tessal::Common::Utility::CoroutineUtil;

namespace {

// What the save's AppRefresh calls.
class Installed : public IAppRefreshHandler {
public:
    void StartRefresh(RefreshType type, std::function<void()> callback) override {
        AppRefreshHandler::StartRefresh(type, std::move(callback));
    }
    void QueueAppRefresh() override { AppRefreshHandler::QueueAppRefresh(); }
    bool pendingAppRefresh() const override { return AppRefreshHandler::pendingAppRefresh(); }
    bool refreshInProgress() const override { return AppRefreshHandler::refreshInProgress(); }
};

// Install and Remove must be given the same address, and the object must outlive both calls; a
// function-local static gives both.
Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

} // namespace

void AppRefreshHandler::Install() {
    AppRefresh::Install(&TheInstalled());
}

void AppRefreshHandler::Uninstall() {
    AppRefresh::Remove(&TheInstalled());
}

engine::RoutineHandle AppRefreshHandler::StartRefresh(RefreshType restartType, std::function<void()> callback) {
    return CoroutineUtil::StartCoroutine(RefreshRoutine(restartType, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame across the yield.
engine::Routine AppRefreshHandler::RefreshRoutine(RefreshType restartType, std::function<void()> callback) {
    // Counted while it runs, and uncounted however it ends (a stopped routine too).
    struct Running {
        bool counted = true;
        Running() { ++s_runningRefreshes; }
        void End() {
            if (counted) --s_runningRefreshes;
            counted = false;
        }
        ~Running() { End(); }
    } running;
    // Cleared before any listener runs, so a refresh queued from willRefresh or later stays
    // pending for the next one.
    s_pendingAppRefresh = false;
    willRefresh.Invoke(restartType);
    co_yield {};
    if (HasFlag(restartType, RefreshType::Data)) refresh.Invoke(RefreshType::Data);
    if (HasFlag(restartType, RefreshType::UI)) refresh.Invoke(RefreshType::UI);
    hasRefreshed.Invoke(restartType);
    // Uncounted before the callback, which therefore sees refreshInProgress false if no other
    // refresh runs; the destructor then finds `counted` false and does not subtract twice.
    running.End();
    if (callback) callback();
}

void AppRefreshHandler::ResetForTests() {
    // Running refreshes uncount themselves when the engine stops their routines.
    s_pendingAppRefresh = false;
}
