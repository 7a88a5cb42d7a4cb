#include "app/session/SessionReport.h"

#include "ads/providers/SimulatedAdBridgeNatives.h"
#include "app/device/HeadlessSignals.h"
#include "app/device/ProgramVersion.h"
#include "app/player/HeadlessStall.h"
#include "app/session/FrontScreenScene.h"
#include "app/session/MenuVisitScene.h"
#include "app/session/SessionFrames.h"
#include "app/session/SessionServices.h"
#include "app/session/StoreVisitScene.h"
#include "engine/loop/Application.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/resources/Json.h"
#include "events/IEventManager.h"
#include "events/OvEventsManagerController.h"
#include "localization/Strings.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/menus/models/RenderTextureCamera.h"

#include <boost/describe/enum_to_string.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

engine::JsonValue Names(const std::vector<std::string>& names) {
    engine::JsonValue::Array array;
    for (const std::string& name : names)
        array.emplace_back(name);
    return engine::JsonValue(std::move(array));
}

engine::JsonValue Counts(const std::map<std::string, int32_t>& counts) {
    engine::JsonObject object;
    for (const auto& [name, count] : counts)
        object.Set(name, count);
    return engine::JsonValue(std::move(object));
}

engine::JsonValue PurchaseJson(const HeadlessVisits::Purchase& purchase) {
    engine::JsonObject entry;
    entry.Set("screen", purchase.screen);
    entry.Set("item", purchase.item);
    entry.Set("currency", purchase.currency);
    if (purchase.currency == "money") {
        entry.Set("outcome", purchase.outcome);
        entry.Set("coinsGained", purchase.coinsGained);
        entry.Set("keysGained", purchase.keysGained);
    } else {
        entry.Set("price", purchase.price);
    }
    return entry;
}

engine::JsonValue VisitJson(const HeadlessVisits::Visit& visit) {
    engine::JsonObject object;
    object.Set("screen", visit.screen);
    object.Set("seen", Names(visit.seen));
    engine::JsonValue::Array bought;
    for (const HeadlessVisits::Purchase& purchase : visit.purchases)
        bought.push_back(PurchaseJson(purchase));
    object.Set("bought", engine::JsonValue(std::move(bought)));
    engine::JsonObject paid;
    paid.Set("coins", visit.coinsPaid);
    paid.Set("keys", visit.keysPaid);
    object.Set("paid", std::move(paid));
    object.Set("completed", visit.completed);
    return object;
}

engine::JsonValue RunJson(const SessionRunRecord& run, bool pauses) {
    std::map<std::string, int32_t> byName;
    for (const auto& [type, count] : run.pickups)
        byName[boost::describe::enum_to_string(type, "?")] += count;
    engine::JsonObject object;
    object.Set("distanceMeters", run.distanceMeters);
    object.Set("durationSeconds", run.durationSeconds);
    object.Set("coins", run.coins);
    object.Set("score", run.score);
    object.Set("hudScore", run.hudScore);
    object.Set("headstarts", run.headstarts);
    object.Set("hoverboards", run.hoverboards);
    object.Set("finalScore", run.finalScore);
    object.Set("pickups", Counts(byName));
    object.Set("powerupsUsed", run.powerups);
    object.Set("revived", run.revived);
    object.Set("revivedByVideo", run.revivedByVideo);
    object.Set("doubleUpCoins", run.doubleUpCoins);
    object.Set("keysSpent", run.keysSpent);
    object.Set("keysBought", run.keysBought);
    object.Set("saveMeOffersShown", run.offersShown);
    object.Set("saveMeOffersTaken", run.offersTaken);
    object.Set("deathCause", run.deathCause);
    object.Set("missionsCompleted", run.missionsCompleted);
    object.Set("screenFlow", Names(run.screenFlow));
    object.Set("banners", Counts(run.banners));
    engine::JsonValue::Array prizes;
    for (const SessionRunRecord::Prize& prize : run.prizes) {
        engine::JsonObject entry;
        entry.Set("origin", prize.origin);
        entry.Set("type", prize.type);
        entry.Set("amount", prize.amount);
        if (!prize.upgradeType.empty()) entry.Set("upgradeType", prize.upgradeType);
        entry.Set("source", prize.source);
        prizes.push_back(std::move(entry));
    }
    object.Set("prizes", engine::JsonValue(std::move(prizes)));
    engine::JsonValue::Array ghosts;
    for (const int32_t score : run.ghostsPassed)
        ghosts.push_back(engine::JsonValue(score));
    object.Set("ghostsPassed", engine::JsonValue(std::move(ghosts)));
    if (run.tutorial) {
        engine::JsonObject tutorial;
        tutorial.Set("arrows", Names(run.tutorial->arrows));
        tutorial.Set("arrowsAnswered", run.tutorial->answered);
        tutorial.Set("messages", Names(run.tutorial->messages));
        tutorial.Set("checkpointReturns", run.tutorial->checkpointReturns);
        tutorial.Set("completed", run.tutorial->completed);
        object.Set("tutorial", std::move(tutorial));
    }
    if (run.visit) object.Set("visit", VisitJson(*run.visit));
    if (pauses) {
        engine::JsonObject pause;
        pause.Set("pauses", run.pauses);
        pause.Set("missionCells", run.pauseMissionCells);
        pause.Set("timeScale", static_cast<double>(run.pauseTimeScale));
        pause.Set("countdownSeconds", static_cast<double>(run.resumeCountdownSeconds));
        object.Set("pause", std::move(pause));
    }
    return object;
}

// The record files as the last save leaves them, without their backups: how many
// generations a session leaves depends on how many saves the writer thread took
// together, which the seed does not decide.
uintmax_t SaveBytes() {
    SaveManager::WaitForWrites();
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::persistentDataPath()) / SaveManager::SAVE_FOLDER_NAME;
    uintmax_t bytes = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().find('.') == std::string::npos && it->is_regular_file(error))
            bytes += it->file_size(error);
    return bytes;
}

// The current mission set as the player sees it: each slot's mission, progress and goal.
engine::JsonValue MissionsJson() {
    MissionsManager& missions = MissionsManager::Instance();
    engine::JsonValue::Array slots;
    for (const MissionInfo& info : missions.GetMissionInfo()) {
        engine::JsonObject slot;
        slot.Set("mission", boost::describe::enum_to_string(info.mission.type, "?"));
        slot.Set("progress", info.progress);
        slot.Set("goal", info.mission.goal);
        slot.Set("complete", info.complete);
        slots.push_back(std::move(slot));
    }
    engine::JsonObject object;
    object.Set("set", missions.currentMissionSet() + 1);
    object.Set("slots", std::move(slots));
    return object;
}

// The report written beside the file it replaces and renamed over it, so a full
// disk leaves the last complete report (or none), never a truncated one. A link
// is written through, never replaced: the file renamed over is the link's target. A
// link to nothing is refused, not followed: it would make a file wherever it points.
// The temporary is a fresh owner-only file of a name nobody else holds.
bool WriteReportFile(const std::string& path, const std::string& text, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path given = fs::absolute(path, error);
    if (!error && fs::is_symlink(fs::symlink_status(given, error)) && !fs::exists(fs::status(given, error))) {
        why = "a link to nothing";
        return false;
    }
    const fs::path target = fs::weakly_canonical(given, error);
    if (error) {
        why = error.message();
        return false;
    }
    const fs::file_status status = fs::status(target, error);
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
        why = "not a regular file";
        return false;
    }
    std::string pattern = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool written = true;
    for (size_t at = 0; written && at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<size_t>(n);
    }
    if (!written) why = std::strerror(errno);
    if (::close(fd) != 0 && written) {
        written = false;
        why = std::strerror(errno);
    }
    if (written && ::rename(pattern.c_str(), target.c_str()) != 0) {
        written = false;
        why = std::strerror(errno);
    }
    if (!written) ::unlink(pattern.c_str());
    return written;
}

using Sources = SessionReport::Sources;

engine::JsonValue TextOrNull(const std::string& text) {
    return text.empty() ? engine::JsonValue(nullptr) : engine::JsonValue(text);
}

// Which session this was, what it was asked and how it ended.
void SetIdentity(const Sources& in, engine::JsonObject& session) {
    const SessionLog& log = in.log;
    session.Set("sessionNumber", OnboardingSave::currentSessionCount());
    const Strings::Language& language = Strings::language();
    session.Set("language",
                language->locale ? engine::JsonValue(language->locale->combined) : engine::JsonValue(nullptr));
    session.Set("runsAsked", log.options.runs);
    session.Set("runsPlayed", static_cast<int32_t>(log.runs.size()));
    session.Set("cutShortBy", TextOrNull(headless::StopSignalName()));
    session.Set("gaveUpWaitingOn", TextOrNull(HeadlessStall::GaveUpOn()));
    session.Set("seed", static_cast<int64_t>(log.options.seed));
    session.Set("skill", log.options.skill);
}

// The frames counted, and what the session left on disk and alive.
void SetFrames(const Sources& in, engine::JsonObject& session) {
    const SessionFrames& frames = in.frames;
    session.Set("startupFrames", frames.startupFrames());
    session.Set("steadyFrames", frames.steadyFrames());
    session.Set("allocationsPerSteadyFrame", frames.countsAllocations() && frames.steadyFrames() > 0
                                                 ? engine::JsonValue(static_cast<double>(frames.steadyAllocations()) /
                                                                     static_cast<double>(frames.steadyFrames()))
                                                 : engine::JsonValue(nullptr));
    session.Set("poolClonesInSteadyFrames", frames.steadyClones());
    session.Set("saveBytes", static_cast<int64_t>(SaveBytes()));
    // Menu previews left alive at the end: they must not grow from one session to the next.
    session.Set("liveRenderTextures", engine::RenderTexture::liveCount());
    session.Set("livePreviewCameras", Menus::RenderTextureCamera::liveCount());
}

// The balances and progress as the launch found them and as the session leaves them.
void SetBalances(const Sources& in, engine::JsonObject& session) {
    session.Set("coinBalanceAtStart", in.front.coinsAtStart());
    session.Set("coinBalance", InventorySave::coins());
    session.Set("videoPrizeAtStart", in.front.videoPrizeAtStart());
    session.Set("videoPrize", VideoPrizePosition());
    session.Set("quickVideosWatched", in.front.quickVideosWatched());
    session.Set("keyBalance", InventorySave::keys());
    session.Set("highScore", PlayerSave::highScore());
    session.Set("completedRuns", PlayerSave::completedRunCount());
    session.Set("missions", MissionsJson());
}

// The screens before the runs, the revive offers over them, and the top bar's check.
void SetScreens(const Sources& in, engine::JsonObject& session) {
    const SessionLog& log = in.log;
    session.Set("screenFlowBeforeRuns", Names(log.screensBeforeRuns));
    session.Set("frontScreenPopups", Names(log.frontScreenPopups));
    int32_t offersShown = 0, offersTaken = 0;
    for (const SessionRunRecord& run : log.runs) {
        offersShown += run.offersShown;
        offersTaken += run.offersTaken;
    }
    engine::JsonObject offers;
    offers.Set("shown", offersShown);
    offers.Set("taken", offersTaken);
    session.Set("saveMeOffers", std::move(offers));
    engine::JsonObject topBar;
    topBar.Set("menuFrames", in.frames.topBarFrames());
    topBar.Set("mismatchedFrames", in.frames.topBarMismatches());
    topBar.Set("firstMismatch", TextOrNull(in.frames.firstTopBarMismatch()));
    session.Set("topBarAgainstSave", std::move(topBar));
}

// What the options for the time before the first run reached, those that did nothing,
// and what the visits bought.
void SetOptions(const Sources& in, engine::JsonObject& session) {
    const SessionOptions& options = in.log.options;
    if (options.pauseEachRun) session.Set("challengesScreenReached", in.menus.challengesReached());
    if (options.visitMenus) session.Set("menuScreensReached", Names(in.menus.menuScreensReached()));
    if (options.openPromotion) session.Set("promotionPopupReached", TextOrNull(in.store.promotionPopup()));
    if (options.openWelcomePack) session.Set("welcomePackReached", in.store.welcomePackReached());
    engine::JsonValue::Array notDone;
    for (const SessionNotDone& option : in.notDone) {
        engine::JsonObject entry;
        entry.Set("option", option.option);
        entry.Set("reason", option.reason);
        notDone.push_back(std::move(entry));
    }
    session.Set("optionsNotDone", engine::JsonValue(std::move(notDone)));
    engine::JsonValue::Array purchases;
    for (const HeadlessVisits::Purchase& purchase : in.menus.purchases())
        purchases.push_back(PurchaseJson(purchase));
    session.Set("purchases", engine::JsonValue(std::move(purchases)));
}

void SetBanners(const Sources& in, engine::JsonObject& session) {
    session.Set("bannersBeforeRuns", Counts(in.log.bannersBeforeRuns));
    std::map<std::string, int32_t> banners = in.log.bannersBeforeRuns;
    for (const SessionRunRecord& run : in.log.runs)
        for (const auto& [kind, count] : run.banners)
            banners[kind] += count;
    session.Set("bannersByKind", Counts(banners));
}

void SetLiveEvents(const Sources& in, engine::JsonObject& session) {
    // The special event the scheduler runs at the end, by type; none when none runs.
    const IEventManager* event = OvEventsManagerController::existing()
                                     ? OvEventsManagerController::existing()->GetActiveEventManager(OvEventType::None)
                                     : nullptr;
    const engine::JsonValue eventType =
        event ? engine::JsonValue(boost::describe::enum_to_string(event->GetEventType(), "?"))
              : engine::JsonValue(nullptr);
    session.Set("liveEvent", eventType);
    // What the runs collected for the live events: the letters of the word hunts and
    // the weekly hunt's tokens.
    int32_t letters = 0, tokens = 0;
    for (const SessionRunRecord& run : in.log.runs)
        for (const auto& [type, count] : run.pickups) {
            if (type == PickupType::LetterHuntCharacter || type == PickupType::LetterHuntDaily) letters += count;
            if (type == PickupType::TokenHunt) tokens += count;
        }
    engine::JsonObject eventProgress;
    eventProgress.Set("event", eventType);
    eventProgress.Set("letters", letters);
    eventProgress.Set("huntTokens", tokens);
    session.Set("eventProgress", std::move(eventProgress));
}

void SetAds(const Sources& in, engine::JsonObject& session) {
    // What the game asked of the ad networks' native side, in order.
    session.Set("adNativeCalls", Names(Tessal::Monetization::AdBridgeCommon::Simulated::RecordedCalls()));
    session.Set("adAnalyticsEvents", Names(in.services.adAnalyticsEvents()));
}

void SetFlushes(const Sources& in, engine::JsonObject& session) {
    // Flushes to the device the frame thread asked for (each holds its frame for as
    // long as the device takes), start-up before the first frame included, and the
    // frames that held one.
    session.Set("frameThreadFlushes", static_cast<int64_t>(engine::DeviceFlushesSoFar().onFrameThread));
    session.Set("framesThatFlushed", in.frames.framesThatFlushed());
    // The simulated store's ledger, which stands for the platform store's process.
    session.Set("simulatedStoreFlushes", static_cast<int64_t>(engine::DeviceFlushesSoFar().simulatedPlatform));
}

// Wall-clock figures differ from one launch to the next; they stay apart. So do the
// worker threads' allocations: how many snapshots a writer takes together, and in
// which frame, depends on how the threads ran.
engine::JsonObject Timings(const SessionFrames& frames) {
    engine::JsonObject timings;
    timings.Set("startupSeconds", frames.startupSeconds());
    timings.Set("meanFrameMicroseconds", frames.meanFrameMicroseconds());
    timings.Set("worstFrameMicroseconds", frames.worstFrameSeconds() * 1e6);
    timings.Set("worstWriteWaitMicroseconds", frames.worstWriteWaitSeconds() * 1e6);
    timings.Set("workerAllocationsInSteadyFrames", frames.countsAllocations()
                                                       ? engine::JsonValue(frames.steadyWorkerAllocations())
                                                       : engine::JsonValue(nullptr));
    timings.Set("workerAllocations", frames.countsAllocations() ? engine::JsonValue(frames.workerAllocations())
                                                                : engine::JsonValue(nullptr));
    return timings;
}

} // namespace

std::string SessionReport::Text(const Sources& in) {
    engine::JsonValue::Array runs;
    for (const SessionRunRecord& run : in.log.runs)
        runs.push_back(RunJson(run, in.log.options.pauseEachRun));
    engine::JsonObject session;
    SetIdentity(in, session);
    SetFrames(in, session);
    SetBalances(in, session);
    SetScreens(in, session);
    SetOptions(in, session);
    SetBanners(in, session);
    SetLiveEvents(in, session);
    SetAds(in, session);
    SetFlushes(in, session);
    engine::JsonObject report;
    report.Set("formatVersion", in.formatVersion);
    report.Set("programVersion", ProgramVersion());
    report.Set("runs", std::move(runs));
    report.Set("session", std::move(session));
    report.Set("timings", Timings(in.frames));
    return engine::Json::Write(engine::JsonValue(std::move(report)), engine::JsonStyle::Indented) + "\n";
}

bool SessionReport::Write(const std::string& path, const std::string& text, std::FILE* out) {
    if (path == "-") {
        std::FILE* to = out ? out : stdout;
        std::fputs(text.c_str(), to);
        return std::fflush(to) == 0;
    }
    std::string why;
    if (!WriteReportFile(path, text, why)) {
        std::fprintf(stderr, "runner: cannot write the report %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}
