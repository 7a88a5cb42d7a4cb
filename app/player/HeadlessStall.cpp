#include "app/player/HeadlessStall.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "ui/framework/controller/UIScreenController.h"

#include <cstdio>

bool StallWatch::Waited(double seconds, std::string_view place) {
    if (m_gaveUp) return true;
    if (place != m_place) {
        m_place = place;
        m_waited = 0;
    }
    m_waited += seconds;
    m_gaveUp = m_waited > m_giveUpSeconds;
    return m_gaveUp;
}

void StallWatch::Progressed() {
    if (m_gaveUp) return;
    m_place.clear();
    m_waited = 0;
}

namespace {

StallWatch& Watch() {
    static StallWatch watch;
    return watch;
}

// The screen on top and the popup over it (or the one queued that has not shown), in
// one text kept from frame to frame: a wait in a run (a pause) asks every frame, and a
// fresh text each time would take from the heap in the run's frames.
std::string g_place;

std::string_view Place() {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return "no interface";
    const std::string top = screens->GetTopScreenName();
    g_place.assign(top.empty() ? std::string_view("no screen") : std::string_view(top));
    if (screens->isShowingPopup()) g_place.append(" under ").append(screens->GetCurrentPopupName());
    return g_place;
}

} // namespace

void HeadlessStall::Frame(Wait wait) {
    StallWatch& watch = Watch();
    if (watch.gaveUp() || wait == Wait::Network) return;
    if (wait == Wait::Playing) {
        watch.Progressed();
        return;
    }
    if (!watch.Waited(engine::Time::unscaledDeltaTime(), Place())) return;
    std::printf("runner: the player gave up after waiting %.0f s on %s\n", watch.waitedSeconds(),
                watch.place().c_str());
    std::fflush(stdout);
    engine::Application::Quit();
}

bool HeadlessStall::GaveUp() {
    return Watch().gaveUp();
}

std::string HeadlessStall::GaveUpOn() {
    return Watch().gaveUp() ? Watch().place() : std::string();
}
