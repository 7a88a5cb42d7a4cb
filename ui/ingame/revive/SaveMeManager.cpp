/*
 * Decides whether a revive can be offered, takes payment by video or keys, and hands the runner
 * over to Revive. The run's counters live in one process-wide State reached through S(), while the
 * flags shared with the offer are public statics. A video goes through OnFinishedWatchingVideo and
 * a countdown to RevivePlayer; a key purchase returns through the store's event to
 * SendReviveIfPurchaseSucceeded or SkipReviveIfPurchaseFailed. Either payment may raise the next
 * price, and the end of the run reports the counters before clearing them.
 */
#include "ui/ingame/revive/SaveMeManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/text/Utils.h"
#include "game/revive/Revive.h"
#include "game/run/RunLengthTracker.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/ReviveVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/pause/CountdownPopupManager.h"
#include "ui/ingame/revive/InfiniteReviveManager.h"

#include <climits>

namespace {

// The initial values are those of a fresh run, as a reset simply assigns a new Counters. The first
// revive costs one key.
struct Counters {
    int32_t numberOfKeysNeededToRevive = 1;
    int32_t timesRevivedWithAds = 0;
    bool hasReviveWithAdsBeenAvailableInCurrentRun = false;
    int32_t amountOfKeysUsedThisRun = 0;
    int32_t saveMePopupCountInCurrentRun = 0;
    int32_t reviveCountInCurrentRun = 0;
};

// Holds the connections beside the counters, so that both live as long as the process-wide state
// does.
struct State {
    Counters run;
    Connection runEnded;
    Connection purchaseFinished;
    State() {
        runEnded =
            RunLengthTracker::onRunEnded.Subscribe([](float length) { SaveMeManager::HandleOnRunEnded(length); });
        purchaseFinished = InApp::InAppManager::onRevivePurchaseFinished.Subscribe([](bool success) {
            if (success)
                SaveMeManager::SendReviveIfPurchaseSucceeded();
            else
                SaveMeManager::SkipReviveIfPurchaseFailed();
        });
    }
};

// The state is built by the first call, and its constructor subscribes. Until something has called
// this, a run's end or a finished purchase is not heard here.
State& S() {
    static State state;
    return state;
}

constexpr std::array<int32_t, 32> MakeBrackets() {
    std::array<int32_t, 32> brackets{};
    // The formula would give -1 at index 0 and 619 at index 31, so the first entry keeps its zero
    // and the last is set apart.
    for (size_t i = 1; i < 31; ++i)
        brackets[i] = static_cast<int32_t>(i) * 20 - 1;
    brackets[31] = 600;
    return brackets;
}

void Log(std::string_view text) {
    engine::Debug::LogError(std::string("[SaveMeManager] ") + std::string(text));
}

// The HUD's pause button, when the HUD is the screen on top.
void SetPauseButtonVisible(bool visible) {
    UIScreenController* controller = UIScreenController::Instance();
    IngameScreen* hud = IngameScreen::instance();
    // A missing controller, a missing HUD and another screen on top all end here with the same
    // message, and the button stays as it was.
    if (!controller || !hud || controller->GetTopScreenName() != UIScreens::INGAME_SCREEN) {
        Log("IngameScreen == NULL");
        return;
    }
    hud->SetPauseButtonVisibility(visible);
}

// The purchase callbacks count only for a purchase the offer started, with the HUD on top.
bool PurchaseFromOfferIsOpen() {
    UIScreenController* controller = UIScreenController::Instance();
    return controller && controller->GetTopScreenName() == UIScreens::INGAME_SCREEN &&
           SaveMeManager::isPurchaseMadeFromIngame;
}

} // namespace

const std::array<int32_t, 32> SaveMeManager::RunLengthBrackets = MakeBrackets();

// With no completed run there is no offer; with 1 to 4 it depends on a video being available; from
// 5 on it can be queued without one, since keys can pay. In the middle case the query also leaves
// the run's video mark.
bool SaveMeManager::CanQueueSaveMePopup() {
    const int32_t completed = PlayerSave::completedRunCount();
    if (completed < NUMBER_OF_RUNS_BEFORE_SAVE_ME_VIDEO_FUNCTIONALITY) return false;
    if (IsOnlyIntroductionVideosAllowed()) return IsReviveWithAdsAvailable();
    return true;
}

bool SaveMeManager::IsReviveWithAdsAvailable() {
    if (Info::CountryRestriction::isDailyVideoLimitReached()) return false;
    // With the always-on button the cache is not asked, so true does not promise a loaded video.
    const bool available = buttonAlwaysOnEnabled()
                               ? HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun()
                               : isRevivalVideoCached() && HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun();
    // The mark lasts until the counters are reset and lets the end-of-run event tell an unused
    // video from one that was not on offer.
    if (available) S().run.hasReviveWithAdsBeenAvailableInCurrentRun = true;
    return available;
}

bool SaveMeManager::HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun() {
    // The limit comes from the payload's number, or 2 without one. In group "D" that result
    // becomes the fallback for the online setting, so with "D_3" and no online value the limit is
    // 3, and the third video is the last.
    int32_t maximum = InfiniteReviveManager::GetMaxNumberOfRevives(
        ONLINESETTINGS_MAX_TIMES_TO_REVIVE_WITH_ADS_IN_A_RUN_DEFAULT_VALUE);
    if (InfiniteReviveManager::CanBeOverriddenByOnlineSettings())
        maximum =
            Info::OnlineSettings::instance().GetValue(ONLINESETTINGS_MAX_TIMES_TO_REVIVE_WITH_ADS_IN_A_RUN, maximum);
    return S().run.timesRevivedWithAds < maximum;
}

bool SaveMeManager::IsOnlyIntroductionVideosAllowed() {
    const int32_t completed = PlayerSave::completedRunCount();
    return completed >= NUMBER_OF_RUNS_BEFORE_SAVE_ME_VIDEO_FUNCTIONALITY &&
           completed < NUMBER_OF_RUNS_BEFORE_SAVE_ME_KEYS_FUNCTIONALITY;
}

int32_t SaveMeManager::GetNumberOfKeysToSaveMe() {
    return S().run.numberOfKeysNeededToRevive;
}

void SaveMeManager::IncrementNumberOfUsedKeys(ClickAction source) {
    const bool grows = source == ClickAction::WatchAd ? InfiniteReviveManager::NeedsKeyIncreaseWhenUsingVideos()
                                                      : InfiniteReviveManager::NeedsKeyIncreaseWhenUsingKeys();
    if (!grows) return;
    int32_t& price = S().run.numberOfKeysNeededToRevive;
    // The check comes before the multiplication: 536870912 still doubles to 1073741824, which is
    // above INT32_MAX / 2 (1073741823) and therefore stays.
    price = price < 1 ? 1 : (price > INT32_MAX / 2 ? price : price * 2);
}

void SaveMeManager::IncrementSaveMePopupCountInCurrentRun() {
    ++S().run.saveMePopupCountInCurrentRun;
}

void SaveMeManager::IncrementRevivalCountInCurrentRun() {
    ++S().run.reviveCountInCurrentRun;
}

void SaveMeManager::ResetSaveMeForNewRun() {
    // Replaces the counters only. The subscriptions must live on, and the public flags are not
    // touched.
    S().run = Counters{};
}

float SaveMeManager::GetTimeOutAnimationDuration() {
    return static_cast<float>(ABTest::ABTestManager::GetPayloadInt(ABTest::ABTestData::ABTEST_SLOWER_REVIVE_TIMER));
}

bool SaveMeManager::buttonAlwaysOnEnabled() {
    return Info::OnlineSettings::instance().GetValue(ONLINESETTINGS_ALWAYS_ON_AD_BUTTON_SAVE_ME,
                                                     ONLINESETTINGS_ALWAYS_ON_AD_BUTTON_DEFAULT_VALUE);
}

bool SaveMeManager::isRevivalVideoCached() {
    return ReviveVideos::IsCached();
}

std::string SaveMeManager::GetVideoStatus() {
    // Considers the run's limit and the cache, not the daily limit or the always-on button. Unlike
    // IsReviveWithAdsAvailable it leaves no mark on the run.
    if (!HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun()) return "NotShown";
    return isRevivalVideoCached() ? "Available" : "NoFill";
}

void SaveMeManager::RevivePlayer() {
    IncrementRevivalCountInCurrentRun();
    SetPauseButtonVisible(true);
    // The flags are read now, when the countdown has ended, so a change made during the countdown
    // still counts.
    if (Revive* revive = Revive::Instance()) revive->SendRevive(revivedWithAds, adsNotAvailable, adsFailed);
}

void SaveMeManager::OnFinishedWatchingVideo(const std::string& sourcePopup) {
    videoIsPlaying = false;
    revivedWithAds = true;
    // The video is counted at once, but the revive itself is counted in RevivePlayer, after the
    // countdown.
    ++S().run.timesRevivedWithAds;
    Flurry::LogEvent("Resumed run after revive with video");
    CountdownPopupManager::instance().StartCountdown(5.0f, [] { RevivePlayer(); });
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(sourcePopup);
    IncrementNumberOfUsedKeys(ClickAction::WatchAd);
}

void SaveMeManager::SendReviveIfPurchaseSucceeded() {
    if (!PurchaseFromOfferIsOpen()) return;
    const int32_t price = GetNumberOfKeysToSaveMe();
    // The purchase flags stay set on this path, so a later success event still passes the check
    // above and tries again.
    if (InventorySave::keys() < price) {
        PurchaseHandler::Instance().PurchaseKeysIfNeeded(price);
        return;
    }
    // Mission progress gets the same amount that is taken from the inventory, and both use the
    // price read before it grows.
    InventorySave::DecreaseKeys(price, "InRun", "N/A");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, price, -1);
    // Cleared once the keys are taken: a second success event then fails PurchaseFromOfferIsOpen
    // instead of charging again.
    isPurchaseMadeFromIngame = false;
    isPurchaseRunningIngame = false;
    if (Revive* revive = Revive::Instance()) revive->SendRevive(false, IsReviveWithAdsAvailable(), false);
    // Raised only after the payment, so the new price applies to the next revive.
    IncrementNumberOfUsedKeys(ClickAction::SpendKeys);
    IncrementRevivalCountInCurrentRun();
    SetPauseButtonVisible(true);
}

// Closes the purchase without touching price or counters, as nothing was paid.
void SaveMeManager::SkipReviveIfPurchaseFailed() {
    if (!PurchaseFromOfferIsOpen()) return;
    isPurchaseMadeFromIngame = false;
    isPurchaseRunningIngame = false;
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
}

void SaveMeManager::PostSaveMeClickEvent(ClickAction action) {
    // Must be posted before the price is raised, or the event would carry the next price. At a
    // price of 4 with a video available, the key click sends "KeysVideo;4".
    const int32_t price = GetNumberOfKeysToSaveMe();
    std::string word = "Video";
    if (action == ClickAction::SpendKeys) {
        // The run's key total grows at the click; the purchase path does not add to it.
        S().run.amountOfKeysUsedThisRun += price;
        word = IsReviveWithAdsAvailable() ? "KeysVideo" : "KeysNoVideo";
    }
    Flurry::LogEventWithAParameter("Save Me clicked", "Action;" + word, word + ";" + std::to_string(price));
}

void SaveMeManager::HandleOnRunEnded(float runLength) {
    // A reference to the live counters, so the text has to be built before the reset below. Two
    // revives, one by video and one for a single key, start the values with "2;1;1;".
    const Counters& run = S().run;
    if (runLength > 0.0f) {
        const std::string usedVideo = run.hasReviveWithAdsBeenAvailableInCurrentRun
                                          ? std::to_string(run.timesRevivedWithAds)
                                          : std::string("Video not available");
        const std::string values = std::to_string(run.reviveCountInCurrentRun) + ";" + usedVideo + ";" +
                                   std::to_string(run.amountOfKeysUsedThisRun) + ";" +
                                   Utils::GetBracketForValue(runLength, RunLengthBrackets, false);
        Flurry::LogEventWithSeveralParameters("End of run", "Number of revives;Used video;Keys Spent;Run length",
                                              values);
    }
    // Also reached for a length of 0 or less, which sends no event but still ends the run's
    // counting.
    ResetSaveMeForNewRun();
}

int32_t SaveMeManager::saveMePopupCountInCurrentRun() {
    return S().run.saveMePopupCountInCurrentRun;
}

int32_t SaveMeManager::reviveCountInCurrentRun() {
    return S().run.reviveCountInCurrentRun;
}

int32_t SaveMeManager::timesRevivedWithAds() {
    return S().run.timesRevivedWithAds;
}

int32_t SaveMeManager::amountOfKeysUsedThisRun() {
    return S().run.amountOfKeysUsedThisRun;
}

void SaveMeManager::ResetForTests() {
    // The new State subscribes in its constructor. Its callbacks capture nothing, so none of them
    // refers to the temporary it is assigned from. The public flags lie outside State and are
    // cleared one by one.
    S() = State{};
    isPurchaseMadeFromIngame = false;
    isPurchaseRunningIngame = false;
    videoIsPlaying = false;
    revivedWithAds = false;
    adsFailed = false;
    adsNotAvailable = false;
}
