/*
 * Keeps the session's log: events go to the run in play, else to the last finished run, else to
 * the lists from before any run. StartRun readies current and EndRun moves it into runs.
 */
#include "app/session/SessionRecord.h"

#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <boost/describe/enum_to_string.hpp>

#include <cstdio>

namespace {

// Room enough for every pickup type a run can count.
constexpr size_t kPickupTypes = boost::mp11::mp_size<boost::describe::describe_enumerators<PickupType>>::value;
// Room for the friend markers a run passes, so the record does not grow inside a
// steady frame; a run past more friends than this only grows it then.
constexpr size_t kGhostRoom = 64;

} // namespace

std::string TopScreenName() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->GetTopScreenName() : std::string();
}

// The pointer may lead into runs, so use it before EndRun appends, which can move the elements.
SessionRunRecord* SessionLog::Shown() {
    if (running) return &current;
    return runs.empty() ? nullptr : &runs.back();
}

void SessionLog::ScreenShown(const std::string& name) {
    if (name.empty()) return;
    // Counted only while a run is in play, though the name still joins the last run's flow
    // afterwards.
    if (running && name == UIScreens::SAVE_ME_POPUP) ++current.offersShown;
    if (SessionRunRecord* run = Shown()) {
        run->screenFlow.push_back(name);
        return;
    }
    screensBeforeRuns.push_back(name);
    // Before the first run, a popup over the front screen is listed twice: among all screens and
    // among the front screen's popups.
    const UIScreenController* screens = UIScreenController::Instance();
    if (screens && screens->isShowingPopup() && screens->GetCurrentPopupName() == name &&
        screens->GetTopScreenName() == UIScreens::FRONT_SCREEN)
        frontScreenPopups.push_back(name);
}

void SessionLog::BannerShown(const SlideIn& slideIn) {
    const char* kind = boost::describe::enum_to_string(slideIn.type, "?");
    if (slideIn.stringValue.empty())
        std::printf("runner: slide-in %s\n", kind);
    else
        std::printf("runner: slide-in %s \"%s\"\n", kind, slideIn.stringValue.c_str());
    // During a run a banner only raises an array slot, which allocates nothing. A type outside the
    // array goes to the map by name instead.
    const auto index = static_cast<size_t>(slideIn.type);
    if (running && index < runBanners_.size())
        ++runBanners_[index];
    else if (running)
        ++current.banners[kind];
    else if (!runs.empty())
        ++runs.back().banners[kind];
    else
        ++bannersBeforeRuns[kind];
}

// Room is reserved here because the fresh record starts with empty vectors.
void SessionLog::StartRun() {
    current = SessionRunRecord{};
    current.pickups.reserve(kPickupTypes);
    current.ghostsPassed.reserve(kGhostRoom);
    runBanners_.fill(0);
}

void SessionLog::EndRun() {
    // The slots must be added to the map before current is moved into runs, or the finished record
    // would lack them. A type seen 3 times adds 3 under its name; zero slots make no entry.
    for (size_t i = 0; i < runBanners_.size(); ++i) {
        if (runBanners_[i] == 0) continue;
        current.banners[boost::describe::enum_to_string(static_cast<SlideInType>(i), "?")] += runBanners_[i];
        runBanners_[i] = 0;
    }
    runs.push_back(std::move(current));
    // The moved-from record is replaced, so current is in a known, empty state between runs.
    current = SessionRunRecord{};
    running = false;
}
