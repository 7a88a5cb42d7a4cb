/*
 * The handler does no more than set a flag of the type that a signal handler may write, and
 * StopRequested polls it. Nothing clears the flag, so a request stays in force.
 */
#include "app/HeadlessSignals.h"

#include <csignal>

namespace headless {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) {
    g_stop = 1;
}

} // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool StopRequested() {
    return g_stop != 0;
}

} // namespace headless
