#include "app/device/HeadlessSignals.h"

#include <csignal>

namespace headless {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int signal) {
    // The first signal is the one that ended the session.
    if (g_stop == 0) g_stop = signal;
}

} // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A closed terminal or a hung-up session: its progress is kept as at any other stop.
    std::signal(SIGHUP, OnStopSignal);
}

bool StopRequested() {
    return g_stop != 0;
}

int StopSignal() {
    return g_stop;
}

const char* StopSignalName() {
    switch (g_stop) {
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
