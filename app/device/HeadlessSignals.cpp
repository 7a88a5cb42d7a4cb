#include "app/device/HeadlessSignals.h"

#include <atomic>
#include <csignal>

namespace headless {
namespace {

// The signal that ended the session, 0 while none has, kSettled once the frame loop
// ended without one. Set once, by whichever comes first: a handler may run on any thread.
constexpr int kSettled = -1;
std::atomic<int> g_stop{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void OnStopSignal(int signal) {
    int none = 0;
    g_stop.compare_exchange_strong(none, signal);
}

} // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A closed terminal or a hung-up session: its progress is kept as at any other stop.
    std::signal(SIGHUP, OnStopSignal);
}

void SettleStopSignal() {
    int none = 0;
    g_stop.compare_exchange_strong(none, kSettled);
}

bool StopRequested() {
    return g_stop.load() > 0;
}

int StopSignal() {
    const int signal = g_stop.load();
    return signal > 0 ? signal : 0;
}

const char* StopSignalName() {
    switch (StopSignal()) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "";
    }
}

} // namespace headless
