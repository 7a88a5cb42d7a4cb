/*
 * Drives a timer from StaticUpdater's update event: Start subscribes Tick, and Stop or the
 * destructor disconnects it.
 */
#include "foundation/scheduling/timers/BaseTimer.h"

#include "foundation/extensions/MiscExtensions.h"
#include "foundation/scheduling/timers/StaticUpdater.h"

namespace Tessal::Common::Timer {

BaseTimer::~BaseTimer() {
    m_step.Disconnect();
}

void BaseTimer::Start() {
    // A running timer whose updater is gone (its object was destroyed) subscribes anew.
    if (_running && m_step.Connected()) return;
    _running = true;
    OnStart();
    Utility::UpdaterEvent& onUpdate = Utility::StaticUpdater::instance()->onUpdate;
    // A timer owned by a shared_ptr is held by its own subscription, so it lives on until Stop.
    // Another one is captured by plain pointer and relies on the destructor to disconnect.
    if (std::shared_ptr<BaseTimer> self = weak_from_this().lock())
        m_step = onUpdate.Subscribe([self](float deltaTime) { self->Tick(deltaTime); });
    else
        m_step = onUpdate.Subscribe([this](float deltaTime) { Tick(deltaTime); });
}

void BaseTimer::Stop() {
    if (!_running) return;
    _running = false;
    m_step.Disconnect();
}

void BaseTimer::FireOnce() {
    // Stops the timer after the handlers have run, even when one throws.
    struct StopAfter {
        BaseTimer& timer;
        ~StopAfter() { timer.Stop(); }
    } stop{*this};
    TriggerIntervalElapsed();
}

void BaseTimer::TriggerIntervalElapsed() {
    Extensions::MiscExtensions::SafeInvoke(intervalElapsed);
}

} // namespace Tessal::Common::Timer
