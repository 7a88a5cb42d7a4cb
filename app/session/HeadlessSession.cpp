#include "app/session/HeadlessSession.h"
#include "tournament/FriendGhostHandler.h"

#include "ads/providers/SimulatedAdBridgeNatives.h"
#include "app/cli/CommandLine.h"
#include "app/device/HeadlessSignals.h"
#include "app/session/AutomatedPlayer.h"
#include "app/session/HeadlessMenuVisit.h"
#include "app/session/HeadlessStall.h"
#include "app/session/HeadlessStripChoice.h"
#include "app/session/HeadlessTaps.h"
#include "app/session/HeadlessTutorial.h"
#include "app/session/HeadlessVisits.h"
#include "app/session/SessionTimeLimit.h"
#include "app/session/SimulatedWait.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/resources/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "events/IEventManager.h"
#include "events/OvEventsManagerController.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/character/Character.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "localization/Strings.h"
#include "platform/flurry/FlurryAnalyticsSimulated.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/GameStats.h"
#include "progression/welcomeback/WelcomeBackRewardManager.h"
#include "storage/save/AdsSave.h"
#include "storage/save/InventorySave.h"
#include "storage/save/OnboardingSave.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/SaveManager.h"
#include "storage/save/UserSave.h"
#include "store/PromotionManager.h"
#include "store/WelcomePackManager.h"
#include "track/pickups/PickupManager.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/controller/IResumeGate.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SlideinPowerupHelper.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterScrollListSlot.h"
#include "ui/menus/models/RenderTextureCamera.h"
#include "ui/menus/topbar/TopBar.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/celebration/CelebrationPopup.h"
#include "ui/rewards/challenges/MissionCell.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardPopup.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/list.hpp>

#include <cmath>
#include <cstdio>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using HeadlessTaps::Reachable;
using HeadlessTaps::ReachableNamed;
using HeadlessTaps::Touch;

using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using Clock = std::chrono::steady_clock;

// How long the player waits in the video popup for a video that is not there, and
// for a video it watches to pay.
constexpr double kVideoWaitSeconds = 3;
// How long the player waits on the front screen for the quick video button (the
// first launch's videos cache after the start-up).
constexpr double kQuickVideoWaitSeconds = 10;
// The front screen's intro is over well within this.
constexpr double kWelcomeBackWaitSeconds = 10;
// The intro and the opening speed-up are over by then: frames after it are steady.
// Counted in frames, as the steady figures are: they are costs and allocations per
// frame, and the frames they cover are picked by frame.
constexpr int32_t kSteadyAfterFrames = 360;
// With pauseEachRun: the run goes to the background after 3 s of play; a pause
// screen or countdown that does not come in 10 s is given up.
constexpr double kPauseAfterSeconds = 3;
constexpr double kPauseGiveUpSeconds = 10;
// A screen or popup of a visit that does not come in 2 s is given up.
constexpr double kVisitGiveUpSeconds = 2;

// Start-up time counts from the program's start.
const Clock::time_point g_programStart = Clock::now();

// The ad system's analytics events as the device's analytics SDK received them,
// "event|key|value"; the game's other events stay out of the report.
class AdAnalyticsRecorder final : public Tessal::Common::FlurryAnalytics::Internal::IFlurryAnalyticsBridge {
public:
    using EventParameters = Tessal::Common::FlurryAnalytics::EventParameters;
    using Gender = Tessal::Common::FlurryAnalytics::Gender;
    std::vector<std::string> events;

    void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) override {
        if (!IsAdEvent(eventName)) return;
        for (const auto& [key, value] : parameters)
            events.push_back(eventName + "|" + key + "|" + value);
    }
    void StartSession(const std::string&) override {}
    void EndSession() override {}
    void LogEvent(const std::string&) override {}
    void LogTimedEvent(const std::string&) override {}
    void LogTimedEventWithParams(const std::string&, const EventParameters&) override {}
    void EndTimedEvent(const std::string&) override {}
    void LogPageView() override {}
    void LogError(const std::string&, const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetAge(int32_t) override {}
    void SetGender(Gender) override {}
    void SetContinueSessionMillis(int64_t) override {}
    void SetCaptureUncaughtExceptions(bool) override {}
    void SetDebugLogsEnabled(bool) override {}

private:
    static bool IsAdEvent(const std::string& name) {
        return name.starts_with("AdSystem2.0_") || name.starts_with("vid_") || name.starts_with("int_") ||
               name.ends_with("_generic");
    }
};

struct Frames {
    int64_t count = 0;
    double totalSeconds = 0;
    double worstSeconds = 0;
    void Add(double seconds) {
        ++count;
        totalSeconds += seconds;
        worstSeconds = std::max(worstSeconds, seconds);
    }
};

// The slide-in kinds, numbered from 0.
constexpr size_t kSlideInKinds = boost::mp11::mp_size<boost::describe::describe_enumerators<SlideInType>>::value;

struct State {
    HeadlessSession::Options options;
    std::FILE* reportOut = nullptr; // for a report of "-"; none: standard output
    // The coin balance the session's last save wrote, once it is written, and the coins
    // of a run cut short that it kept apart, credited at the next start.
    std::optional<int32_t> savedCoins;
    int32_t savedCutRunCoins = 0;
    AdAnalyticsRecorder adAnalytics;
    bool active = false;
    std::unique_ptr<AutomatedPlayer> player;
    // What the tutorial run shows the player.
    HeadlessTutorial tutorial;
    // Runs started past the tutorial.
    int32_t normalRuns = 0;
    long long (*allocations)() = nullptr;
    long long (*allThreadAllocations)() = nullptr;
    // Both counts when counting began: the session's worker-thread allocations are
    // every thread's since then less the frame thread's.
    long long allocationsAtStart = 0;
    long long allThreadAllocationsAtStart = 0;

    // Start-up: until the first run starts, in frames and in seconds from the program's start.
    bool startedUp = false;
    int64_t startupFrames = 0;
    double startupSeconds = 0;
    Frames frames;
    // Frames, start-up's included, in which the frame thread flushed a file to the device.
    int64_t framesThatFlushed = 0;
    int64_t steadyFrames = 0;
    long long steadyAllocations = 0;
    // What other threads allocated while a steady frame ran.
    long long steadyWorkerAllocations = 0;
    // Instances the pools cloned inside steady frames: a pool sized below the route's needs.
    bool inSteadyFrame = false;
    int64_t steadyClones = 0;

    // Ten simulated minutes a run, and the session's own bound.
    SessionTimeLimit timeLimit{1};
    // The run in play: its frames and its time since it started.
    int32_t runFrame = 0;
    SimulatedWait runTime;
    bool offered = false;
    // The keys button (or a pack's price button) is held down this frame; released in the next.
    std::optional<engine::Vector2> keysPressed;
    bool keysTapped = false;
    bool videoTapped = false;
    // The video popup's wait for a video; given up for the rest of the run.
    SimulatedWait videoWait;
    bool videoGivenUp = false;
    bool packTapped = false;
    // The game over's double-up after the last run ended: looked for, tapped, paid.
    enum class DoubleUp { Look, Pressed, Paying, Done } doubleUp = DoubleUp::Done;
    SimulatedWait doubleUpWait;
    // The front screen's quick video, once a session before the first run.
    enum class QuickVideo { Look, Pressed, Paying, Done } quickVideo = QuickVideo::Look;
    SimulatedWait quickVideoWait;
    std::string prizeBeforeQuickVideo;
    std::optional<engine::Vector2> quickVideoPressed;
    // What the save held before the player did anything: what the last launch left.
    bool startNoted = false;
    int32_t coinsAtStart = 0;
    int32_t quickVideosWatched = 0;
    std::string videoPrizeAtStart;
    int32_t coinsBeforeDoubleUp = 0;
    std::optional<engine::Vector2> doubleUpPressed;
    int32_t keysBeforeTap = 0;
    int32_t priceAtTap = 0;
    int32_t revivesBeforeTap = 0;
    HeadlessSession::RunRecord current;
    int32_t powerupsAtStart = 0;
    bool boardTaken = false;
    int32_t boardsAtStart = 0;

    std::vector<HeadlessSession::RunRecord> runs;
    bool running = false;
    std::vector<std::string> screensBeforeRuns;
    // The popups the front screen's checks queued before the first run, in the order shown.
    std::vector<std::string> frontScreenPopups;
    // Menu frames whose top bar was compared with the save's balances, and those
    // where a counter not held by its lock showed another amount.
    int64_t topBarFrames = 0;
    int64_t topBarMismatches = 0;
    std::string firstTopBarMismatch;
    Connection countUpStarted;
    std::map<std::string, int32_t> bannersBeforeRuns;
    // The banners of the run going on by kind, named into its record when it ends:
    // counting one takes nothing from the heap mid-run.
    std::array<int32_t, kSlideInKinds> runBanners{};
    Connection screenChanged;
    Connection bannerShown;
    Connection reviveOffer;
    Connection missionComplete;
    Connection pickupCollected;
    Connection headstartTaken;
    Connection rewardPaid;
    // The celebration's control held down this frame; let go in the next.
    std::optional<engine::Vector2> celebrationPressed;
    // The reward whose reveal the player sped up.
    int32_t skippedReward = -1;
    // Picking the session's character and board on their screens.
    HeadlessStripChoice characterChoice;
    HeadlessStripChoice boardChoice;
    // The welcome-back popup's control held down this frame, and how many taps it took.
    std::optional<engine::Vector2> welcomeBackPressed;
    int32_t welcomeBackTaps = 0;
    bool serverTimeKnown = false;
    SimulatedWait welcomeBackWait;
    // The age gate's or the consent's control held down this frame, and the gate's taps made.
    std::optional<engine::Vector2> ageGatePressed;
    int32_t ageGateTaps = 0;
    Connection screenWillShow;
    Connection ghostPassed;
    Connection cloned;
    const PickupManager* pickupSource = nullptr;

    // The run's pause: away for a frame, then the pause screen until the resume tap,
    // then the countdown.
    enum class Pause { None, Away, Shown, Resuming, Done };
    Pause pause = Pause::None;
    SimulatedWait pauseWait;
    std::optional<engine::Vector2> pausePressed;
    // The visit to the challenges screen before the first run.
    enum class Visit { Start, Opening, Shown, Leaving, Back, Done };
    Visit visit = Visit::Start;
    SimulatedWait visitWait;
    std::optional<engine::Vector2> visitPressed;
    bool challengesReached = false;
    // The walk through the menus before the first run.
    HeadlessMenuVisit menuVisit;
    // The menu visits between runs, and what the session bought in them.
    HeadlessVisits visits;
    std::vector<HeadlessVisits::Purchase> purchases;
    // The look at the current promotion's popup before the first run: from the front
    // screen's promotion button, closed by the popup's close button.
    enum class Offer { Start, Looking, Pressed, Shown, Closing, Done };
    Offer offer = Offer::Start;
    double offerSince = 0; // simulated time the step began
    std::optional<engine::Vector2> offerPressed;
    std::string offerPopup;     // the popup the current promotion's button opens
    std::string promotionPopup; // the popup reached; empty when none
    // The look at the welcome pack from the front screen's button before the first run.
    enum class Pack { Start, Pressed, Shown, Closing, Done };
    Pack pack = Pack::Start;
    SimulatedWait packWait;
    std::optional<engine::Vector2> packPressed;
    bool welcomePackReached = false;
};

State& S() {
    static State state;
    return state;
}

// The score the HUD's label shows (leading zeros and all); -1 without the HUD.
int32_t HudScore() {
    const IngameScreen* hud = IngameScreen::instance();
    const engine::ui::Label* label = hud ? hud->scoreLabel.get() : nullptr;
    if (!label) return -1;
    int32_t value = -1;
    const std::string& text = label->text();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Presses the first active button of that name where the hit test finds it (released
// in the next frame); false when none is there.
bool PressButtonNamed(const char* name) {
    const std::optional<engine::Vector2> centre = ReachableNamed(name);
    if (!centre) return false;
    Touch(engine::TouchPhase::Began, *centre);
    S().keysPressed = centre;
    return true;
}

// The player taps the offer's keys button, where the hit test finds it, while the
// save holds the price, or short of keys when the session buys them; otherwise the
// offer's clock runs out.
void TapKeysButton() {
    State& s = S();
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::SAVE_ME_POPUP) return;
    const int32_t price = SaveMeManager::GetNumberOfKeysToSaveMe();
    if (InventorySave::keys() < price && !s.options.buyKeys) return;
    if (!PressButtonNamed("KeyButton")) return;
    s.keysTapped = true;
    s.keysBeforeTap = InventorySave::keys();
    s.priceAtTap = price;
    s.revivesBeforeTap = SaveMeManager::reviveCountInCurrentRun();
}

// The player taps the offer's video button when the offer shows one; false when it has none.
bool TapVideoButton() {
    State& s = S();
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::SAVE_ME_POPUP) return false;
    if (s.videoGivenUp || !PressButtonNamed("WatchAdButton")) return false;
    s.videoTapped = true;
    s.videoWait.Reset();
    s.revivesBeforeTap = SaveMeManager::reviveCountInCurrentRun();
    return true;
}

// No video came for the video popup, which waits for one: the player closes it, back
// to the offer, and takes the keys or lets its clock run out.
void GiveUpWaitingForVideo() {
    State& s = S();
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::SAVE_ME_VIDEO_POPUP) return;
    if (s.videoWait.Tick() < kVideoWaitSeconds || !PressButtonNamed("CloseButton")) return;
    s.videoTapped = false;
    s.videoGivenUp = true;
}

// The offer is up and at rest: its buttons take taps.
bool OfferAtRest() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->GetCurrentPopupName() == UIScreens::SAVE_ME_POPUP && engine::ui::Readiness::IsReady();
}

// In the not-enough-currency popup the player buys the first pack it offers.
void TapFirstPack() {
    State& s = S();
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->GetCurrentPopupName() != UIScreens::NOT_ENOUGH_CURRENCY_POPUP) return;
    if (PressButtonNamed("PriceButton")) s.packTapped = true;
}

// The keys button let go; the revive counts when the keys were spent.
void ReleaseKeysButton() {
    State& s = S();
    Touch(engine::TouchPhase::Ended, *s.keysPressed);
    s.keysPressed.reset();
}

// A player who owns a hoverboard mounts one once a run, with a double tap as soon as
// the run is under way (a double tap without one would open the sale instead).
bool WantsBoard() {
    const State& s = S();
    if (s.boardTaken || InventorySave::GetAmount(UpgradeType::hoverboard) < 1) return false;
    if (!GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>()) return false;
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    const IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
    return board && !board->isActive() && !powerups->HoverboardIsInCooldown();
}

// On a save that has not done the tutorial the front screen shows no menus: what the
// session does before its first run waits for the first run past the tutorial, from the
// front screen once the visit after the tutorial run's game over is back there.
bool MenusOpen() {
    return OnboardingSave::isTutorialCompleted() && !S().visits.Active();
}

bool IsSteadyFrame() {
    const State& s = S();
    const Game* game = Game::Instance();
    return s.startedUp && game && !game->isDead && s.runFrame > kSteadyAfterFrames &&
           GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
}

engine::JsonValue Names(const std::vector<std::string>& names) {
    engine::JsonValue::Array array;
    for (const std::string& name : names)
        array.emplace_back(name);
    return engine::JsonValue(std::move(array));
}

// The run in play, else the last run (its game over, the menu after it); none before the first run.
HeadlessSession::RunRecord* RunShown() {
    State& s = S();
    if (s.running) return &s.current;
    return s.runs.empty() ? nullptr : &s.runs.back();
}

// What the celebration paid, as it reports each reward paid.
void CelebrationPaid(const std::shared_ptr<CelebrationPopup::Reward>& reward) {
    const UIScreenController* screens = UIScreenController::Instance();
    if (!reward || !screens || screens->GetCurrentPopupName() != UIScreens::CELEBRATION_POPUP) return;
    HeadlessSession::RunRecord::Prize prize;
    prize.origin = boost::describe::enum_to_string(reward->CelebrationRewardOrigin, "?");
    prize.type = boost::describe::enum_to_string(reward->rewardType, "?");
    prize.amount = reward->amount;
    prize.source = CelebrationRewardPayout::GetCelebrationRewardSource(*reward);
    if (reward->rewardType == UI::Screens::RewardManagement::CelebrationRewardType::powerup)
        prize.upgradeType = boost::describe::enum_to_string(reward->upgradeType, "?");
    if (HeadlessSession::RunRecord* run = RunShown()) run->prizes.push_back(std::move(prize));
}

// The screens and popups shown go to the run in play, else to the last run (its
// game over, the menu after it), else to the time before the first run.
void ScreenShown(const std::string& name) {
    State& s = S();
    if (name.empty()) return;
    if (s.running && name == UIScreens::SAVE_ME_POPUP) ++s.current.offersShown;
    if (HeadlessSession::RunRecord* run = RunShown()) {
        run->screenFlow.push_back(name);
        return;
    }
    s.screensBeforeRuns.push_back(name);
    const UIScreenController* screens = UIScreenController::Instance();
    if (screens && screens->isShowingPopup() && screens->GetCurrentPopupName() == name &&
        screens->GetTopScreenName() == UIScreens::FRONT_SCREEN)
        s.frontScreenPopups.push_back(name);
}

// What the game-over screen shows and paid, as its count-up starts (at once, or once
// the celebration over it has closed): the run in play or the last one.
void CountUpStarted() {
    const UIScreenController* screens = UIScreenController::Instance();
    const UIScreen* screen = screens ? screens->GetScreenFromCache(UIScreens::GAMEOVER_SCREEN) : nullptr;
    const GameOverScreen* gameOver = screen ? screen->GetComponent<GameOverScreen>() : nullptr;
    HeadlessSession::RunRecord* run = RunShown();
    if (!gameOver || !run) return;
    run->coins = gameOver->collectedCoins();
    run->score = gameOver->scoreFrom();
    run->finalScore = gameOver->scoreTo();
}

// A menu frame: the top bar's coin and key counters, unless held by their lock,
// show the save's balances (compact or in full).
void CheckTopBar() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    const std::string top = screens->GetTopScreenName();
    if (top.empty() || top == UIScreens::INGAME_SCREEN || top == UIScreens::PAUSE_SCREEN) return;
    const TopBar* bar = dynamic_cast<const TopBar*>(screens->topBar());
    if (!bar || !bar->gameObject()->activeInHierarchy()) return;
    ++s.topBarFrames;
    using Tessal::Common::Extensions::MiscExtensions;
    const auto shows = [](const std::string& text, int32_t balance) {
        return text == MiscExtensions::FormatSI(balance) || text == std::to_string(balance);
    };
    const bool coins = bar->coinsLocked() || shows(bar->coinsText(), InventorySave::coins());
    const bool keys = shows(bar->keysText(), InventorySave::keys());
    if (coins && keys) return;
    if (s.topBarMismatches++ == 0)
        s.firstTopBarMismatch = top + ": coins \"" + bar->coinsText() + "\" of " +
                                std::to_string(InventorySave::coins()) + ", keys \"" + bar->keysText() + "\" of " +
                                std::to_string(InventorySave::keys());
}

// Counted where the screens go (ScreenShown) and told on the console.
void BannerShown(const SlideIn& slideIn) {
    State& s = S();
    const char* kind = boost::describe::enum_to_string(slideIn.type, "?");
    if (slideIn.stringValue.empty())
        std::printf("runner: slide-in %s\n", kind);
    else
        std::printf("runner: slide-in %s \"%s\"\n", kind, slideIn.stringValue.c_str());
    const auto index = static_cast<size_t>(slideIn.type);
    if (s.running && index < s.runBanners.size())
        ++s.runBanners[index];
    else if (s.running)
        ++s.current.banners[kind];
    else if (!s.runs.empty())
        ++s.runs.back().banners[kind];
    else
        ++s.bannersBeforeRuns[kind];
}

engine::JsonValue Counts(const std::map<std::string, int32_t>& counts) {
    engine::JsonObject object;
    for (const auto& [name, count] : counts)
        object.Set(name, count);
    return engine::JsonValue(std::move(object));
}

// Room enough for every pickup type a run can count.
constexpr size_t kPickupTypes = boost::mp11::mp_size<boost::describe::describe_enumerators<PickupType>>::value;
// Room for the friend markers a run passes, so the record does not grow inside a
// steady frame; a run past more friends than this only grows it then.
constexpr size_t kGhostRoom = 64;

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

engine::JsonValue RunJson(const HeadlessSession::RunRecord& run) {
    std::map<std::string, int32_t> byName;
    for (const auto& [type, count] : run.pickups)
        byName[boost::describe::enum_to_string(type, "?")] += count;
    engine::JsonObject pickups;
    for (const auto& [name, count] : byName)
        pickups.Set(name, count);
    engine::JsonObject object;
    object.Set("distanceMeters", run.distanceMeters);
    object.Set("durationSeconds", run.durationSeconds);
    object.Set("coins", run.coins);
    object.Set("score", run.score);
    object.Set("hudScore", run.hudScore);
    object.Set("headstarts", run.headstarts);
    object.Set("hoverboards", run.hoverboards);
    object.Set("finalScore", run.finalScore);
    object.Set("pickups", std::move(pickups));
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
    for (const HeadlessSession::RunRecord::Prize& prize : run.prizes) {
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
    if (S().options.pauseEachRun) {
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

// The video prize sequence's saved place, "intro/random" (the random place with its
// seed only once the intro is over: until then each launch shuffles anew).
std::string VideoPrizePosition() {
    const int32_t intro = AdsSave::currentIntroVideoAdPrizeIndex();
    std::string text = std::to_string(intro) + "/" + std::to_string(AdsSave::currentRandomVideoAdPrizeIndex());
    if (intro >= 20) text += "/" + std::to_string(AdsSave::currentVideoAdPrizeSeed());
    return text;
}

// The balance and the video prize place as the launch found them, once.
void NoteStart() {
    State& s = S();
    if (s.startNoted) return;
    s.startNoted = true;
    s.coinsAtStart = InventorySave::coins();
    s.videoPrizeAtStart = VideoPrizePosition();
}

// The options for the time before the first run that did nothing, each with why: the
// menus never reached (a fresh folder's only run is its tutorial run, before which the
// front screen shows no menus), or what they found there.
struct NotDone {
    std::string option;
    std::string reason;
    bool told = false; // on the console as it happened
};

std::vector<NotDone> OptionsNotDone() {
    const State& s = S();
    const bool tutorialOnly = s.normalRuns == 0 && static_cast<int32_t>(s.runs.size()) == s.options.runs &&
                              std::any_of(s.runs.begin(), s.runs.end(), [](const HeadlessSession::RunRecord& run) {
                                  return run.tutorial.has_value();
                              });
    const std::string never =
        tutorialOnly ? "the session's only run was the tutorial run, and the front screen shows no menus until the "
                       "tutorial is done (give --runs 2 or more)"
                     : "the session ended before the player reached the menus";
    std::vector<NotDone> notDone;
    const auto strip = [&](const char* option, const HeadlessStripChoice& choice) {
        if (choice.Waiting())
            notDone.push_back({option, never});
        else if (!choice.notDone().empty())
            notDone.push_back({option, choice.notDone(), true});
    };
    strip("--character", s.characterChoice);
    strip("--board", s.boardChoice);
    if (s.options.visitMenus) {
        if (s.menuVisit.Waiting())
            notDone.push_back({"--visit-menus", never});
        else if (s.menuVisit.outcome().starts_with("stopped"))
            notDone.push_back({"--visit-menus", "the menu walk " + s.menuVisit.outcome(), true});
    }
    if (s.options.pauseEachRun && s.visit == State::Visit::Start)
        notDone.push_back({"--pause-each-run", "its visit to the challenges screen: " + never});
    if (s.options.watchQuickVideo && s.quickVideo == State::QuickVideo::Look && s.normalRuns == 0)
        notDone.push_back({"--quick-video", never});
    if (s.options.openPromotion && s.offer == State::Offer::Start) notDone.push_back({"--promotion-popup", never});
    if (s.options.openWelcomePack && s.pack == State::Pack::Start) notDone.push_back({"--welcome-pack", never});
    return notDone;
}

std::string ReportText() {
    const State& s = S();
    engine::JsonValue::Array runs;
    for (const HeadlessSession::RunRecord& run : s.runs)
        runs.push_back(RunJson(run));
    engine::JsonObject session;
    session.Set("sessionNumber", OnboardingSave::currentSessionCount());
    const Strings::Language& language = Strings::language();
    session.Set("language",
                language->locale ? engine::JsonValue(language->locale->combined) : engine::JsonValue(nullptr));
    session.Set("runsAsked", s.options.runs);
    session.Set("runsPlayed", static_cast<int32_t>(s.runs.size()));
    const std::string signal = headless::StopSignalName();
    session.Set("cutShortBy", signal.empty() ? engine::JsonValue(nullptr) : engine::JsonValue(signal));
    const std::string stalled = HeadlessStall::GaveUpOn();
    session.Set("gaveUpWaitingOn", stalled.empty() ? engine::JsonValue(nullptr) : engine::JsonValue(stalled));
    session.Set("seed", static_cast<int64_t>(s.options.seed));
    session.Set("skill", s.options.skill);
    session.Set("startupFrames", s.startupFrames);
    session.Set("steadyFrames", s.steadyFrames);
    session.Set("allocationsPerSteadyFrame",
                s.allocations && s.steadyFrames > 0
                    ? engine::JsonValue(static_cast<double>(s.steadyAllocations) / static_cast<double>(s.steadyFrames))
                    : engine::JsonValue(nullptr));
    session.Set("poolClonesInSteadyFrames", s.steadyClones);
    session.Set("saveBytes", static_cast<int64_t>(SaveBytes()));
    // Menu previews left alive at the end: they must not grow from one session to the next.
    session.Set("liveRenderTextures", engine::RenderTexture::liveCount());
    session.Set("livePreviewCameras", Menus::RenderTextureCamera::liveCount());
    session.Set("coinBalanceAtStart", s.coinsAtStart);
    session.Set("coinBalance", InventorySave::coins());
    session.Set("videoPrizeAtStart", s.videoPrizeAtStart);
    session.Set("videoPrize", VideoPrizePosition());
    session.Set("quickVideosWatched", s.quickVideosWatched);
    session.Set("keyBalance", InventorySave::keys());
    session.Set("highScore", PlayerSave::highScore());
    session.Set("completedRuns", PlayerSave::completedRunCount());
    session.Set("missions", MissionsJson());
    session.Set("screenFlowBeforeRuns", Names(s.screensBeforeRuns));
    session.Set("frontScreenPopups", Names(s.frontScreenPopups));
    int32_t offersShown = 0, offersTaken = 0;
    for (const HeadlessSession::RunRecord& run : s.runs) {
        offersShown += run.offersShown;
        offersTaken += run.offersTaken;
    }
    engine::JsonObject offers;
    offers.Set("shown", offersShown);
    offers.Set("taken", offersTaken);
    session.Set("saveMeOffers", std::move(offers));
    engine::JsonObject topBar;
    topBar.Set("menuFrames", s.topBarFrames);
    topBar.Set("mismatchedFrames", s.topBarMismatches);
    topBar.Set("firstMismatch",
               s.firstTopBarMismatch.empty() ? engine::JsonValue(nullptr) : engine::JsonValue(s.firstTopBarMismatch));
    session.Set("topBarAgainstSave", std::move(topBar));
    if (s.options.pauseEachRun) session.Set("challengesScreenReached", s.challengesReached);
    if (s.options.visitMenus) session.Set("menuScreensReached", Names(s.menuVisit.reached()));
    if (s.options.openPromotion)
        session.Set("promotionPopupReached",
                    s.promotionPopup.empty() ? engine::JsonValue(nullptr) : engine::JsonValue(s.promotionPopup));
    if (s.options.openWelcomePack) session.Set("welcomePackReached", s.welcomePackReached);
    engine::JsonValue::Array notDone;
    for (const NotDone& option : OptionsNotDone()) {
        engine::JsonObject entry;
        entry.Set("option", option.option);
        entry.Set("reason", option.reason);
        notDone.push_back(std::move(entry));
    }
    session.Set("optionsNotDone", engine::JsonValue(std::move(notDone)));
    engine::JsonValue::Array purchases;
    for (const HeadlessVisits::Purchase& purchase : s.purchases)
        purchases.push_back(PurchaseJson(purchase));
    session.Set("purchases", engine::JsonValue(std::move(purchases)));
    session.Set("bannersBeforeRuns", Counts(s.bannersBeforeRuns));
    std::map<std::string, int32_t> banners = s.bannersBeforeRuns;
    for (const HeadlessSession::RunRecord& run : s.runs)
        for (const auto& [kind, count] : run.banners)
            banners[kind] += count;
    session.Set("bannersByKind", Counts(banners));
    // The special event the scheduler runs at the end, by type; none when none runs.
    const IEventManager* event = OvEventsManagerController::existing()
                                     ? OvEventsManagerController::existing()->GetActiveEventManager(OvEventType::None)
                                     : nullptr;
    session.Set("liveEvent", event ? engine::JsonValue(boost::describe::enum_to_string(event->GetEventType(), "?"))
                                   : engine::JsonValue(nullptr));
    // What the runs collected for the live events: the letters of the word hunts and
    // the weekly hunt's tokens.
    int32_t letters = 0, tokens = 0;
    for (const HeadlessSession::RunRecord& run : s.runs)
        for (const auto& [type, count] : run.pickups) {
            if (type == PickupType::LetterHuntCharacter || type == PickupType::LetterHuntDaily) letters += count;
            if (type == PickupType::TokenHunt) tokens += count;
        }
    engine::JsonObject eventProgress;
    eventProgress.Set("event", event ? engine::JsonValue(boost::describe::enum_to_string(event->GetEventType(), "?"))
                                     : engine::JsonValue(nullptr));
    eventProgress.Set("letters", letters);
    eventProgress.Set("huntTokens", tokens);
    session.Set("eventProgress", std::move(eventProgress));
    // What the game asked of the ad networks' native side, in order.
    engine::JsonValue::Array adCalls;
    for (const std::string& call : Tessal::Monetization::AdBridgeCommon::Simulated::RecordedCalls())
        adCalls.emplace_back(call);
    session.Set("adNativeCalls", engine::JsonValue(std::move(adCalls)));
    engine::JsonValue::Array adEvents;
    for (const std::string& event : s.adAnalytics.events)
        adEvents.emplace_back(event);
    session.Set("adAnalyticsEvents", engine::JsonValue(std::move(adEvents)));
    // Flushes to the device the frame thread asked for (each holds its frame for as
    // long as the device takes), start-up before the first frame included, and the
    // frames that held one.
    session.Set("frameThreadFlushes", static_cast<int64_t>(engine::DeviceFlushesSoFar().onFrameThread));
    session.Set("framesThatFlushed", s.framesThatFlushed);
    // The simulated store's ledger, which stands for the platform store's process.
    session.Set("simulatedStoreFlushes", static_cast<int64_t>(engine::DeviceFlushesSoFar().simulatedPlatform));
    // Wall-clock figures differ from one launch to the next; they stay apart. So do the
    // worker threads' allocations: how many snapshots a writer takes together, and in
    // which frame, depends on how the threads ran.
    engine::JsonObject timings;
    timings.Set("startupSeconds", s.startupSeconds);
    timings.Set("meanFrameMicroseconds",
                s.frames.count > 0 ? s.frames.totalSeconds * 1e6 / static_cast<double>(s.frames.count) : 0.0);
    timings.Set("worstFrameMicroseconds", s.frames.worstSeconds * 1e6);
    timings.Set("workerAllocationsInSteadyFrames",
                s.allocations ? engine::JsonValue(s.steadyWorkerAllocations) : engine::JsonValue(nullptr));
    timings.Set("workerAllocations",
                s.allocations ? engine::JsonValue((s.allThreadAllocations() - s.allThreadAllocationsAtStart) -
                                                  (s.allocations() - s.allocationsAtStart))
                              : engine::JsonValue(nullptr));
    engine::JsonObject report;
    report.Set("formatVersion", HeadlessSession::kReportFormatVersion);
    report.Set("programVersion", ProgramVersion());
    report.Set("runs", std::move(runs));
    report.Set("session", std::move(session));
    report.Set("timings", std::move(timings));
    return engine::Json::Write(engine::JsonValue(std::move(report)), engine::JsonStyle::Indented) + "\n";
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

// The character of the id's name on the character screen: its slot, centred when the
// screen's centred slot is it.
HeadlessStripChoice::Strip CharacterStrip(const std::string& name) {
    HeadlessStripChoice::Strip strip;
    strip.screen = UIScreens::CHARACTER_SCREEN;
    strip.footerButton = "CharactersButton";
    strip.kind = "character";
    strip.item = name;
    strip.findCell = [name]() -> engine::GameObject* {
        // The slot, not its model, which the list names after the character too.
        engine::GameObject* cell = nullptr;
        for (engine::GameObject* slot : engine::ui::Query::FindByName(name))
            if (slot->activeInHierarchy() &&
                slot->GetComponent<UI::Screens::CharacterScreenInternal::CharacterScrollListSlot>())
                cell = slot;
        return cell;
    };
    strip.centred = [](const engine::GameObject& cell) {
        UIScreenController* screens = UIScreenController::Instance();
        auto* screen =
            screens
                ? dynamic_cast<UI::Screens::CharacterScreen*>(screens->GetScreenFromCache(UIScreens::CHARACTER_SCREEN))
                : nullptr;
        const auto* slot = screen ? screen->CenteredSlot() : nullptr;
        return slot && slot->gameObject() == &cell;
    };
    strip.owned = [name] {
        for (const auto& [id, model] : Characters::characterData()) {
            (void)model;
            if (boost::describe::enum_to_string(id, "") == name) return CharacterManager::IsCharacterOwned(id);
        }
        return false;
    };
    strip.selected = [name] {
        return std::string(boost::describe::enum_to_string(PlayerSave::currentCharacterId(), "")) == name;
    };
    strip.current = [] { return std::string(boost::describe::enum_to_string(PlayerSave::currentCharacterId(), "")); };
    return strip;
}

// The board of the id's name on the board screen: its tap cell (named by its place
// and the id), centred when the screen shows that board.
HeadlessStripChoice::Strip BoardStrip(const std::string& name) {
    HeadlessStripChoice::Strip strip;
    strip.screen = UIScreens::BOARD_SCREEN;
    strip.footerButton = "BoardsButton";
    strip.kind = "board";
    strip.item = name;
    strip.findCell = [name]() -> engine::GameObject* {
        UIScreenController* screens = UIScreenController::Instance();
        auto* screen =
            screens ? dynamic_cast<UI::Screens::BoardScreen*>(screens->GetScreenFromCache(UIScreens::BOARD_SCREEN))
                    : nullptr;
        const engine::ui::Grid* grid = screen ? screen->_scrollGrid.get() : nullptr;
        if (!grid) return nullptr;
        const engine::Transform* cells = grid->transform();
        for (int32_t i = 0; i < cells->childCount(); ++i) {
            engine::GameObject* cell = cells->GetChild(i)->gameObject();
            const std::string& cellName = cell->name();
            if (cell->activeInHierarchy() && cellName.size() == name.size() + 3 && cellName.ends_with(name))
                return cell;
        }
        return nullptr;
    };
    strip.centred = [name](const engine::GameObject&) {
        const auto shown = BoardScreenManager::Instance().currentlyShownBoardId;
        return std::string(boost::describe::enum_to_string(shown, "")) == name;
    };
    strip.owned = [name] {
        for (const auto& [id, board] : Info::Boards::boardData()) {
            (void)board;
            if (boost::describe::enum_to_string(id, "") == name) return Data::Managers::BoardManager::IsBoardOwned(id);
        }
        return false;
    };
    strip.selected = [name] {
        return std::string(boost::describe::enum_to_string(PlayerSave::currentBoardId(), "")) == name;
    };
    strip.current = [] { return std::string(boost::describe::enum_to_string(PlayerSave::currentBoardId(), "")); };
    return strip;
}

} // namespace

void HeadlessSession::Begin(const Options& options, HeadlessRun::Options& run) {
    State& s = S();
    if (options.runs <= 0) return;
    s.options = options;
    s.active = true;
    s.timeLimit = SessionTimeLimit(options.runs);
    Tessal::Common::FlurryAnalytics::Internal::FlurryAnalyticsSimulated::CreatePlugin().SetObserver(&s.adAnalytics);
    s.player = std::make_unique<AutomatedPlayer>(options.seed, options.skill);
    run.automated = true;
    run.playerSeed = options.seed;
    s.characterChoice.Begin(CharacterStrip(options.character));
    s.boardChoice.Begin(BoardStrip(options.board));
    if (options.visitMenus) s.menuVisit.Begin(HeadlessMenuVisit::MenuWalk());
    s.visits.Begin(options.seed);
    s.reviveOffer = Game::OnGameReviveOffer.Subscribe([] { S().offered = true; });
    // A mission the celebration completes between runs counts with the last run, as its banner does.
    s.missionComplete = MissionsManager::onMissionComplete.Subscribe([](const std::string&, int32_t) {
        if (HeadlessSession::RunRecord* run = RunShown()) ++run->missionsCompleted;
    });
    s.screenChanged = UIScreenController::OnChangedScreen.Subscribe(ScreenShown);
    // No time service answers the headless game: the simulated clock is the network's
    // time, known before the first screen shows, so a long absence counts.
    s.screenWillShow = UIScreenController::OnWillShowScreen.Subscribe([](const std::string&) {
        if (S().serverTimeKnown) return;
        S().serverTimeKnown = true;
        UserSave::SetLastKnownServerTime(Tessal::CDateTime::UtcNow());
    });
    s.headstartTaken = SlideinPowerupHelper::OnHeadstartActivated.Subscribe([](int32_t) { ++S().current.headstarts; });
    s.bannerShown = UIScreenController::OnSlideInShown.Subscribe(BannerShown);
    s.countUpStarted = GameOverScreen::onCountUpStarted.Subscribe(CountUpStarted);
    s.rewardPaid = RewardManager::OnRewardPaidOut.Subscribe(CelebrationPaid);
    s.ghostPassed = ZurEra::FriendGhostHandler::onTargetPassed.Subscribe([](int32_t score) {
        if (S().running) S().current.ghostsPassed.push_back(score);
    });
    s.cloned = Stowage::OnObjectInstantiated.Subscribe([](engine::Transform*) {
        if (S().inSteadyFrame) ++S().steadyClones;
    });
}

bool HeadlessSession::Celebrating() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (!s.active || !screens || screens->GetCurrentPopupName() != UIScreens::CELEBRATION_POPUP) {
        if (s.celebrationPressed) Touch(engine::TouchPhase::Ended, *s.celebrationPressed);
        s.celebrationPressed.reset();
        s.skippedReward = -1;
        return false;
    }
    if (s.celebrationPressed) {
        Touch(engine::TouchPhase::Ended, *s.celebrationPressed);
        s.celebrationPressed.reset();
        return true;
    }
    auto* popup = static_cast<CelebrationPopup*>(screens->GetScreenFromCache(UIScreens::CELEBRATION_POPUP));
    if (!popup) return true;
    std::optional<engine::Vector2> target;
    if (!popup->celebrationHasStarted()) {
        // The box waits at the front: the player presses and lets go of it.
        target = Reachable(popup->openButtonCollider.get());
    } else if (popup->isWaitingForInput()) {
        target = Reachable(popup->continueButtonCollider.get());
    } else if (s.skippedReward != popup->currentReward()) {
        // A reveal runs: the player taps once to speed it up.
        target = Reachable(popup->skipButtonCollider.get());
        if (target) s.skippedReward = popup->currentReward();
    }
    if (target) {
        Touch(engine::TouchPhase::Began, *target);
        s.celebrationPressed = target;
    }
    return true;
}

bool HeadlessSession::ChoosingCharacter() {
    return S().active && MenusOpen() && S().characterChoice.Step();
}

bool HeadlessSession::ChoosingBoard() {
    return S().active && MenusOpen() && S().boardChoice.Step();
}

bool HeadlessSession::AnsweringWelcomeBack() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (s.welcomeBackPressed) {
        Touch(engine::TouchPhase::Ended, *s.welcomeBackPressed);
        s.welcomeBackPressed.reset();
        return true;
    }
    if (!s.active || !screens) return false;
    // After a long absence the player waits on the front screen for its intro to end,
    // when the popup comes (a few seconds at most).
    if (WelcomeBackRewardManager::shouldShowWelcomeBackRewardPopupInThisSession() &&
        screens->GetTopScreenName() == UIScreens::FRONT_SCREEN &&
        s.welcomeBackWait.seconds() < kWelcomeBackWaitSeconds) {
        s.welcomeBackWait.Tick();
        return true;
    }
    if (!screens->IsPopupInQueue(UIScreens::WELCOME_BACK_REWARD_POPUP)) s.welcomeBackTaps = 0;
    if (screens->GetCurrentPopupName() != UIScreens::WELCOME_BACK_REWARD_POPUP) return false;
    auto* popup =
        static_cast<WelcomeBackRewardPopup*>(screens->GetScreenFromCache(UIScreens::WELCOME_BACK_REWARD_POPUP));
    if (!popup) return true;
    std::optional<engine::Vector2> target;
    const char* what = "";
    if (s.welcomeBackTaps == 0) {
        const WelcomeBackRewardPopup::WelcomeBackBox* box = popup->_welcomeBackBox.get();
        const WelcomeBackRewardItemButton* button = box ? box->_spawnedWelcomeBackButton.get() : nullptr;
        const engine::GameObject* control = nullptr;
        if (button)
            control = button->currentItemState() == WelcomeBackRewardItemButton::ItemState::WatchAdForItem
                          ? button->_rewardForVideoButton.get()
                          : button->_itemButtonColliderGo.get();
        target = control ? Reachable(control->GetComponent<engine::ui::BoxCollider>()) : std::nullopt;
        what = "the welcome-back reward";
    }
    if (!target) {
        for (engine::GameObject* close : engine::ui::Query::FindByName("CloseButton"))
            if (close->transform()->IsChildOf(popup->transform()) && !target)
                target = Reachable(close->GetComponent<engine::ui::BoxCollider>());
        what = "the close button";
    }
    if (!target) return true;
    std::printf("runner: welcome-back popup: tapped %s\n", what);
    Touch(engine::TouchPhase::Began, *target);
    s.welcomeBackPressed = target;
    ++s.welcomeBackTaps;
    return true;
}

namespace {

std::string TopScreen() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->GetTopScreenName() : std::string();
}

} // namespace

bool HeadlessSession::AnsweringAgeGate() {
    // A December birth month, then ten years back from 2000: an adult of 1990.
    constexpr int32_t kYearTaps = 10;
    State& s = S();
    if (s.ageGatePressed) {
        Touch(engine::TouchPhase::Ended, *s.ageGatePressed);
        s.ageGatePressed.reset();
        return true;
    }
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const std::string popup = screens->GetCurrentPopupName();
    const bool gate = popup == UIScreens::AGE_RESTRICTION_POPUP;
    if (!gate && popup != UIScreens::CONSENT_POPUP) {
        s.ageGateTaps = 0;
        return false;
    }
    // Each tap once the wheels and the tick have come to rest.
    if (!engine::ui::Readiness::IsReady()) return true;
    std::optional<engine::Vector2> target;
    if (gate) {
        const char* control = s.ageGateTaps == 0           ? "MonthArrowDown"
                              : s.ageGateTaps <= kYearTaps ? "YearArrowDown"
                                                           : "AcceptButton";
        target = ReachableNamed(control);
        if (target) ++s.ageGateTaps;
    } else {
        // Allow can be tapped once the box is ticked.
        target = ReachableNamed("AllowButton");
        if (!target) target = ReachableNamed("CheckBox");
    }
    if (!target) return true;
    Touch(engine::TouchPhase::Began, *target);
    s.ageGatePressed = target;
    return true;
}

bool HeadlessSession::Pausing() {
    State& s = S();
    if (!s.active || !s.options.pauseEachRun || !s.running) return false;
    const Game* game = Game::Instance();
    if (!game) return false;
    using Pause = State::Pause;
    switch (s.pause) {
    case Pause::None:
        if (s.runTime.seconds() < kPauseAfterSeconds || game->isDead || TopScreen() != UIScreens::INGAME_SCREEN ||
            !GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>())
            return false;
        // Away from the game, as the home button sends it.
        engine::Application::RaiseFocus(false);
        engine::Application::RaisePause(true);
        s.pause = Pause::Away;
        return true;
    case Pause::Away:
        engine::Application::RaisePause(false);
        engine::Application::RaiseFocus(true);
        s.pause = Pause::Shown;
        s.pauseWait.Reset();
        return true;
    case Pause::Shown: {
        if (s.pausePressed) {
            Touch(engine::TouchPhase::Ended, *s.pausePressed);
            s.pausePressed.reset();
            s.pause = Pause::Resuming;
            s.pauseWait.Reset();
            return true;
        }
        if (s.pauseWait.Tick() > kPauseGiveUpSeconds) {
            s.pause = Pause::Done;
            return false;
        }
        if (TopScreen() != UIScreens::PAUSE_SCREEN) return true;
        const UIScreenController* screens = UIScreenController::Instance();
        const UIScreen* pauseScreen = screens->GetScreenFromCache(UIScreens::PAUSE_SCREEN);
        if (pauseScreen && s.current.pauseMissionCells == 0) {
            std::vector<UI::Pages::MissionsPageInternal::MissionCell*> cells;
            pauseScreen->gameObject()->GetComponentsInChildren<UI::Pages::MissionsPageInternal::MissionCell>(cells,
                                                                                                             false);
            s.current.pauseMissionCells = static_cast<int32_t>(cells.size());
            s.current.pauseTimeScale = engine::Time::timeScale();
        }
        // The player taps resume once the button takes taps again.
        const auto* gate = pauseScreen ? pauseScreen->GetComponent<IResumeGate>() : nullptr;
        if (gate && gate->IsWaiting()) return true;
        if (const std::optional<engine::Vector2> resume = ReachableNamed("ResumeButton")) {
            Touch(engine::TouchPhase::Began, *resume);
            s.pausePressed = resume;
        }
        return true;
    }
    case Pause::Resuming:
        if (TopScreen() == UIScreens::PAUSE_SCREEN) {
            s.pause = Pause::Shown;
            return true;
        }
        s.current.resumeCountdownSeconds += engine::Time::unscaledDeltaTime();
        if (game->IsPaused() && s.pauseWait.Tick() < kPauseGiveUpSeconds) return true;
        if (!game->IsPaused()) ++s.current.pauses;
        s.pause = Pause::Done;
        return false;
    case Pause::Done:
        return false;
    }
    return false;
}

bool HeadlessSession::VisitingChallenges() {
    State& s = S();
    if (!s.active || !s.options.pauseEachRun || !MenusOpen()) return false;
    using Visit = State::Visit;
    const auto press = [&s](std::string_view name) {
        const std::optional<engine::Vector2> target = ReachableNamed(name);
        if (target) {
            Touch(engine::TouchPhase::Began, *target);
            s.visitPressed = target;
        }
        return target.has_value();
    };
    const auto release = [&s] {
        Touch(engine::TouchPhase::Ended, *s.visitPressed);
        s.visitPressed.reset();
    };
    switch (s.visit) {
    case Visit::Start:
        // The front screen's footer leads there (once its row has slid in); the game over's does not.
        if (TopScreen() != UIScreens::FRONT_SCREEN || s.visitWait.Tick() > kVisitGiveUpSeconds) {
            s.visit = Visit::Done;
            return false;
        }
        if (!engine::ui::Readiness::IsReady() || !press("MissionsButton")) return true;
        s.visit = Visit::Opening;
        return true;
    case Visit::Opening:
        release();
        s.visit = Visit::Shown;
        s.visitWait.Reset();
        return true;
    case Visit::Shown:
        // The mission tutorial may come first: then the flow does not lead there yet.
        if (s.visitWait.Tick() > kVisitGiveUpSeconds) {
            s.visit = Visit::Done;
            return false;
        }
        if (TopScreen() != UIScreens::CHALLENGES_SCREEN) return true;
        s.challengesReached = true;
        // Back to the menu once the page has settled.
        if (!engine::ui::Readiness::IsReady() || !press("Menu Button")) return true;
        s.visit = Visit::Leaving;
        return true;
    case Visit::Leaving:
        release();
        s.visit = Visit::Back;
        s.visitWait.Reset();
        return true;
    case Visit::Back:
        if (TopScreen() == UIScreens::FRONT_SCREEN || s.visitWait.Tick() > kVisitGiveUpSeconds) {
            s.visit = Visit::Done;
            return false;
        }
        return true;
    case Visit::Done:
        return false;
    }
    return false;
}

bool HeadlessSession::VisitingMenus() {
    return S().active && MenusOpen() && S().menuVisit.Step();
}

bool HeadlessSession::VisitingBetweenRuns() {
    State& s = S();
    if (!s.active || !s.visits.Active()) return false;
    // What a celebration on the way offers is collected first.
    if (Celebrating()) return true;
    const bool busy = s.visits.Step();
    if (std::optional<HeadlessVisits::Visit> visit = s.visits.TakeFinished()) {
        s.purchases.insert(s.purchases.end(), visit->purchases.begin(), visit->purchases.end());
        if (!s.runs.empty()) s.runs.back().visit = std::move(*visit);
    }
    return busy;
}

namespace {

// The promotion button waits for the front screen's intro to slide it in; the popup
// takes this long at most to open or to close.
constexpr double kPromotionButtonSeconds = 3;
constexpr double kPromotionPopupSeconds = 5;

// The front screen's button that opens `popup`, where a tap reaches it.
std::optional<engine::Vector2> PromotionButton(const UIScreenController& screens, const std::string& popup) {
    const UIScreen* front = screens.GetScreenFromCache(UIScreens::FRONT_SCREEN);
    return front ? HeadlessTaps::ReachableOpener(popup, *front->transform()) : std::nullopt;
}

} // namespace

bool HeadlessSession::VisitingPromotion() {
    State& s = S();
    if (!s.active || !s.options.openPromotion || !MenusOpen()) return false;
    using Offer = State::Offer;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const double now = engine::Time::unscaledTimeAsDouble();
    const auto next = [&](Offer step) {
        s.offer = step;
        s.offerSince = now;
    };
    switch (s.offer) {
    case Offer::Start: {
        // From the front screen before the first run, once the popups over it are gone.
        if (s.normalRuns > 0) s.offer = Offer::Done;
        if (s.normalRuns > 0 || TopScreen() != UIScreens::FRONT_SCREEN || screens->isShowingPopup() ||
            !engine::ui::Readiness::IsReady())
            return false;
        const auto promotion = UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion();
        const std::optional<std::string> popup = promotion ? promotion->PopupId() : std::nullopt;
        if (!popup) {
            std::printf("runner: promotion popup: none current\n");
            s.offer = Offer::Done;
            return false;
        }
        s.offerPopup = *popup;
        next(Offer::Looking);
        return true;
    }
    case Offer::Looking: {
        // The button slides into the offer column with the front screen's other buttons.
        const std::optional<engine::Vector2> button =
            screens->isShowingPopup() ? std::nullopt : PromotionButton(*screens, s.offerPopup);
        if (!button) {
            if (now - s.offerSince <= kPromotionButtonSeconds) return true;
            std::printf("runner: promotion popup: the front screen shows no button for %s\n", s.offerPopup.c_str());
            s.offer = Offer::Done;
            return false;
        }
        Touch(engine::TouchPhase::Began, *button);
        s.offerPressed = button;
        s.offer = Offer::Pressed;
        return true;
    }
    case Offer::Pressed:
        Touch(engine::TouchPhase::Ended, *s.offerPressed);
        s.offerPressed.reset();
        next(Offer::Shown);
        return true;
    case Offer::Shown: {
        // Once the popup has opened and rests, its close button takes the tap.
        const bool up = screens->GetCurrentPopupName() == s.offerPopup;
        if (up) s.promotionPopup = s.offerPopup;
        const UIScreen* shown = up ? screens->GetScreenFromCache(s.offerPopup) : nullptr;
        const std::optional<engine::Vector2> close = shown && engine::ui::Readiness::IsReady()
                                                         ? ReachableNamed("CloseButton", shown->transform())
                                                         : std::nullopt;
        if (!close) {
            if (now - s.offerSince <= kPromotionPopupSeconds) return true;
            std::printf("runner: promotion popup: %s %s\n", s.offerPopup.c_str(),
                        up ? "shows no close button" : "did not open");
            s.offer = Offer::Done;
            return false;
        }
        Touch(engine::TouchPhase::Began, *close);
        s.offerPressed = close;
        s.offer = Offer::Closing;
        return true;
    }
    case Offer::Closing:
        if (s.offerPressed) {
            Touch(engine::TouchPhase::Ended, *s.offerPressed);
            s.offerPressed.reset();
            s.offerSince = now;
            return true;
        }
        if ((screens->GetCurrentPopupName() == s.offerPopup || screens->IsPopupInQueue(s.offerPopup)) &&
            now - s.offerSince <= kPromotionPopupSeconds)
            return true;
        std::printf("runner: promotion popup: %s shown and %s\n", s.offerPopup.c_str(),
                    screens->GetCurrentPopupName() == s.offerPopup ? "left open" : "closed");
        s.offer = Offer::Done;
        return false;
    case Offer::Done:
        return false;
    }
    return false;
}

bool HeadlessSession::VisitingWelcomePack() {
    State& s = S();
    if (!s.active || !s.options.openWelcomePack || !MenusOpen()) return false;
    using Pack = State::Pack;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const char* const popup = UIScreens::WELCOME_PACK_POPUP.data();
    switch (s.pack) {
    case Pack::Start: {
        // From the front screen before the first run, once the popups over it are gone.
        if (s.normalRuns > 0) s.pack = Pack::Done;
        if (s.normalRuns > 0 || TopScreen() != UIScreens::FRONT_SCREEN || screens->isShowingPopup() ||
            !engine::ui::Readiness::IsReady())
            return false;
        if (!UI::WelcomePackManager::IsWelcomePackActive()) {
            std::printf("runner: welcome pack: not offered\n");
            s.pack = Pack::Done;
            return false;
        }
        // The button (the screen's copy of its template) slides into the offer column a
        // moment after the screen shows.
        const std::optional<engine::Vector2> button = ReachableNamed("WelcomePackButton(Clone)");
        if (!button) {
            if (s.packWait.Tick() > kVisitGiveUpSeconds) {
                std::printf("runner: welcome pack: the front screen shows no button\n");
                s.pack = Pack::Done;
                return false;
            }
            return true;
        }
        Touch(engine::TouchPhase::Began, *button);
        s.packPressed = button;
        s.pack = Pack::Pressed;
        return true;
    }
    case Pack::Pressed:
        Touch(engine::TouchPhase::Ended, *s.packPressed);
        s.packPressed.reset();
        s.pack = Pack::Shown;
        s.packWait.Reset();
        return true;
    case Pack::Shown: {
        if (s.packWait.Tick() > kVisitGiveUpSeconds) {
            s.pack = Pack::Done;
            return false;
        }
        // Closed once the popup has come and settled.
        if (screens->GetCurrentPopupName() != popup || !engine::ui::Readiness::IsReady()) return true;
        s.welcomePackReached = true;
        const std::optional<engine::Vector2> close = ReachableNamed("CloseButton");
        if (!close) return true;
        Touch(engine::TouchPhase::Began, *close);
        s.packPressed = close;
        s.pack = Pack::Closing;
        return true;
    }
    case Pack::Closing:
        if (s.packPressed) {
            Touch(engine::TouchPhase::Ended, *s.packPressed);
            s.packPressed.reset();
            std::printf("runner: welcome pack: %s shown and closed\n", popup);
            s.packWait.Reset();
            return true;
        }
        if (screens->IsPopupInQueue(popup) && s.packWait.Tick() < 2 * kVisitGiveUpSeconds) return true;
        s.pack = Pack::Done;
        return false;
    case Pack::Done:
        return false;
    }
    return false;
}

bool HeadlessSession::Active() {
    return S().active;
}

void HeadlessSession::CountAllocationsWith(long long (*thread)(), long long (*allThreads)()) {
    State& s = S();
    s.allocations = thread;
    s.allThreadAllocations = allThreads;
    s.allocationsAtStart = thread();
    s.allThreadAllocationsAtStart = allThreads();
}

void HeadlessSession::Step(engine::ManualClock& clock, double seconds) {
    State& s = S();
    if (!s.active) {
        engine::Engine::Step(clock, seconds);
        return;
    }
    const bool steady = IsSteadyFrame();
    const bool startingUp = !s.startedUp;
    const long long allocationsBefore = s.allocations ? s.allocations() : 0;
    const uint64_t flushesBefore = engine::DeviceFlushesSoFar().onFrameThread;
    const long long allThreadsBefore = s.allocations ? s.allThreadAllocations() : 0;
    const Clock::time_point start = Clock::now();
    s.inSteadyFrame = steady;
    engine::Engine::Step(clock, seconds);
    s.inSteadyFrame = false;
    s.timeLimit.Tick(seconds);
    if (engine::DeviceFlushesSoFar().onFrameThread != flushesBefore) ++s.framesThatFlushed;
    const double cost = std::chrono::duration<double>(Clock::now() - start).count();
    const long long allocated = s.allocations ? s.allocations() - allocationsBefore : 0;
    const long long allThreadsAllocated = s.allocations ? s.allThreadAllocations() - allThreadsBefore : 0;
    CheckTopBar();
    if (startingUp) {
        ++s.startupFrames;
        return;
    }
    s.frames.Add(cost);
    ++s.runFrame;
    s.runTime.Tick();
    if (steady) {
        ++s.steadyFrames;
        s.steadyAllocations += allocated;
        s.steadyWorkerAllocations += allThreadsAllocated - allocated;
    }
}

void HeadlessSession::RunStarted() {
    State& s = S();
    if (!s.startedUp) {
        s.startupSeconds = std::chrono::duration<double>(Clock::now() - g_programStart).count();
        NoteStart();
    }
    s.startedUp = true;
    s.running = true;
    s.timeLimit.RunStarted();
    s.runFrame = 0;
    s.runTime.Reset();
    s.offered = false;
    s.keysPressed.reset();
    s.keysTapped = false;
    s.videoTapped = false;
    s.videoWait.Reset();
    s.videoGivenUp = false;
    s.packTapped = false;
    s.keysBeforeTap = 0;
    s.priceAtTap = 0;
    s.revivesBeforeTap = 0;
    s.current = RunRecord{};
    s.current.pickups.reserve(kPickupTypes);
    s.current.ghostsPassed.reserve(kGhostRoom);
    s.runBanners.fill(0);
    s.powerupsAtStart = GameStats::Instance().PickedUpPowerups();
    s.boardTaken = false;
    s.boardsAtStart = OnboardingSave::numberOfHoverboardsUsed();
    s.pause = State::Pause::None;
    s.pauseWait.Reset();
    s.pausePressed.reset();
    s.tutorial.RunStarted();
    if (!s.tutorial.Watching()) ++s.normalRuns;
    if (PickupManager* pickups = PickupManager::Instance(); pickups && pickups != s.pickupSource) {
        s.pickupSource = pickups;
        s.pickupCollected = pickups->OnPickupCollected.Subscribe([](const PickupManager::PickupEventArgs& args) {
            if (!args.Data) return;
            auto& counts = S().current.pickups;
            const PickupType type = args.Data->_pickupType;
            auto it = std::find_if(counts.begin(), counts.end(), [type](const auto& c) { return c.first == type; });
            if (it == counts.end())
                counts.emplace_back(type, 1);
            else
                ++it->second;
        });
    }
}

std::optional<HeadlessRun::Gesture> HeadlessSession::NextGesture() {
    State& s = S();
    const Character* runner = Character::Instance();
    const Game* game = Game::Instance();
    if (!s.player || !runner || !game || game->isDead) return std::nullopt;
    if (s.tutorial.Watching()) {
        const std::optional<HeadlessRun::Gesture> asked = s.tutorial.Look();
        // On the tutorial's track the player makes the swipes its arrows ask for, and no others.
        if (game->IsRunningOnTutorialTrack()) {
            if (!asked) return std::nullopt;
            const bool heeded = s.player->Heeds();
            s.tutorial.Answered(heeded);
            if (heeded) return asked;
            return std::nullopt;
        }
    }
    // A player who owns a headstart takes it once a life, as soon as its button is up.
    const IngameScreen* hud = IngameScreen::instance();
    const SlideinPowerupHelper* buttons = hud ? hud->slideinPowerupHelper.get() : nullptr;
    if (buttons && buttons->HeadstartButtonIsActive() && buttons->currentHeadstartGear() == 0 &&
        InventorySave::GetAmount(UpgradeType::headstart2000) > 0 && !engine::ui::Readiness::runningTweens())
        return HeadlessRun::Gesture::Headstart;
    if (WantsBoard()) {
        S().boardTaken = true;
        return HeadlessRun::Gesture::DoubleTap;
    }
    return s.player->Decide(s.player->Look(*runner));
}

void HeadlessSession::WhileDead() {
    State& s = S();
    if (s.keysPressed) {
        ReleaseKeysButton();
        return;
    }
    if (!s.offered || s.current.revived) return;
    if (s.keysTapped && SaveMeManager::reviveCountInCurrentRun() > s.revivesBeforeTap) {
        s.current.revived = true;
        ++s.current.offersTaken;
        s.current.keysSpent += s.priceAtTap;
        // What the pack added, beyond the price it paid.
        s.current.keysBought += std::max(InventorySave::keys() + s.priceAtTap - s.keysBeforeTap, 0);
        return;
    }
    if (s.videoTapped) {
        // The video plays over the next frames; its payout revives.
        if (SaveMeManager::reviveCountInCurrentRun() > s.revivesBeforeTap && !s.current.revivedByVideo) {
            s.current.revived = s.current.revivedByVideo = true;
            ++s.current.offersTaken;
            return;
        }
        GiveUpWaitingForVideo();
        return;
    }
    if (s.keysTapped && !s.packTapped) TapFirstPack();
    // The player answers the offer once it has come and settled.
    if (s.keysTapped || !OfferAtRest()) return;
    if (s.options.reviveWithVideo && TapVideoButton()) return;
    TapKeysButton();
}

bool HeadlessSession::WatchingQuickVideo() {
    State& s = S();
    using QuickVideo = State::QuickVideo;
    if (!s.active || !s.options.watchQuickVideo || s.quickVideo == QuickVideo::Done || s.normalRuns > 0 || !MenusOpen())
        return false;
    NoteStart();
    switch (s.quickVideo) {
    case QuickVideo::Look: {
        // The button slides in on the front screen while a home video is cached; the
        // player waits 10 s for it once the screen takes taps, then plays without it.
        if (const UIScreenController* screens = UIScreenController::Instance(); screens && screens->isShowingPopup())
            return false;
        if (TopScreen() != UIScreens::FRONT_SCREEN || !engine::ui::Readiness::IsReady()) return false;
        const std::optional<engine::Vector2> target = ReachableNamed("QuickVideoButton");
        if (!target) {
            if (s.quickVideoWait.Tick() > kQuickVideoWaitSeconds) break;
            return true;
        }
        Touch(engine::TouchPhase::Began, *target);
        s.quickVideoPressed = target;
        s.prizeBeforeQuickVideo = VideoPrizePosition();
        s.quickVideo = QuickVideo::Pressed;
        return true;
    }
    case QuickVideo::Pressed:
        Touch(engine::TouchPhase::Ended, *s.quickVideoPressed);
        s.quickVideoPressed.reset();
        s.quickVideo = QuickVideo::Paying;
        s.quickVideoWait.Reset();
        return true;
    case QuickVideo::Paying:
        // The video plays over the next frames; its payout moves the prize sequence on
        // and the celebration over the front screen pays the prize.
        if (VideoPrizePosition() != s.prizeBeforeQuickVideo) {
            ++s.quickVideosWatched;
            break;
        }
        if (s.quickVideoWait.Tick() > kVideoWaitSeconds) break;
        return true;
    case QuickVideo::Done:
        break;
    }
    s.quickVideo = QuickVideo::Done;
    return false;
}

bool HeadlessSession::DoublingUp() {
    State& s = S();
    using DoubleUp = State::DoubleUp;
    if (!s.active || s.doubleUp == DoubleUp::Done || s.runs.empty()) return false;
    switch (s.doubleUp) {
    case DoubleUp::Look: {
        // The banner shows with the game over, once a video is cached for it.
        if (s.doubleUpWait.Tick() > kVisitGiveUpSeconds) break;
        // A popup over the game over is closed first (by the back key, after this).
        if (const UIScreenController* screens = UIScreenController::Instance(); screens && screens->isShowingPopup())
            return false;
        if (TopScreen() != UIScreens::GAMEOVER_SCREEN || !engine::ui::Readiness::IsReady()) return true;
        const std::optional<engine::Vector2> target = ReachableNamed("DoubleUpBanner");
        if (!target) return true;
        Touch(engine::TouchPhase::Began, *target);
        s.doubleUpPressed = target;
        s.coinsBeforeDoubleUp = InventorySave::coins();
        s.doubleUp = DoubleUp::Pressed;
        return true;
    }
    case DoubleUp::Pressed:
        Touch(engine::TouchPhase::Ended, *s.doubleUpPressed);
        s.doubleUpPressed.reset();
        s.doubleUp = DoubleUp::Paying;
        s.doubleUpWait.Reset();
        return true;
    case DoubleUp::Paying:
        // The video plays over the next frames; its payout adds the coins.
        if (InventorySave::coins() > s.coinsBeforeDoubleUp) {
            s.runs.back().doubleUpCoins = InventorySave::coins() - s.coinsBeforeDoubleUp;
            break;
        }
        if (s.doubleUpWait.Tick() > kVideoWaitSeconds) break;
        return true;
    case DoubleUp::Done:
        break;
    }
    s.doubleUp = DoubleUp::Done;
    return false;
}

bool HeadlessSession::RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause) {
    State& s = S();
    s.doubleUp = State::DoubleUp::Look;
    s.doubleUpWait.Reset();
    // The coins and scores come from the game-over screen as it counts them (CountUpStarted).
    s.current.hudScore = HudScore();
    s.current.powerups = GameStats::Instance().PickedUpPowerups() - s.powerupsAtStart;
    s.current.hoverboards = OnboardingSave::numberOfHoverboardsUsed() - s.boardsAtStart;
    s.current.distanceMeters = distanceMeters;
    s.current.durationSeconds = durationSeconds;
    s.current.deathCause = deathCause;
    s.current.tutorial = s.tutorial.Take();
    for (size_t i = 0; i < s.runBanners.size(); ++i) {
        if (s.runBanners[i] == 0) continue;
        s.current.banners[boost::describe::enum_to_string(static_cast<SlideInType>(i), "?")] += s.runBanners[i];
        s.runBanners[i] = 0;
    }
    s.runs.push_back(std::move(s.current));
    s.current = RunRecord{};
    s.running = false;
    s.timeLimit.RunEnded();
    const bool another = static_cast<int32_t>(s.runs.size()) < s.options.runs;
    if (another) s.visits.Start(static_cast<int32_t>(s.runs.size()) - 1);
    return another;
}

void HeadlessSession::ReportTo(std::FILE* out) {
    S().reportOut = out;
}

bool HeadlessSession::Finish() {
    State& s = S();
    s.screenChanged = {};
    s.screenWillShow = {};
    s.bannerShown = {};
    s.countUpStarted = {};
    s.reviveOffer = {};
    s.missionComplete = {};
    s.pickupCollected = {};
    s.headstartTaken = {};
    s.rewardPaid = {};
    s.ghostPassed = {};
    s.cloned = {};
    // What the quit recorded after the house-keeping saved (the departure a long
    // absence is measured from) is kept for the next session.
    if (s.active) {
        SaveManager::Save();
        // The balance the summary tells: what this last save holds.
        s.savedCoins = InventorySave::coins();
        s.savedCutRunCoins = InventorySave::unrewardedCoins();
    }
    // What the strip choices and the menu walk found is told as it happens; options
    // whose menus were never reached are told here.
    if (s.active)
        for (const NotDone& option : OptionsNotDone())
            if (!option.told) std::printf("runner: %s not done: %s\n", option.option.c_str(), option.reason.c_str());
    if (!s.active || s.options.report.empty()) return true;
    const std::string text = ReportText();
    if (s.options.report == "-") {
        std::FILE* out = s.reportOut ? s.reportOut : stdout;
        std::fputs(text.c_str(), out);
        return std::fflush(out) == 0;
    }
    std::string why;
    if (!WriteReportFile(s.options.report, text, why)) {
        std::fprintf(stderr, "runner: cannot write the report %s: %s\n", s.options.report.c_str(), why.c_str());
        return false;
    }
    return true;
}

bool HeadlessSession::OutOfTime() {
    return S().active && S().timeLimit.outOfTime();
}

int32_t HeadlessSession::RunOutOfTime() {
    return S().active ? S().timeLimit.overRun() : 0;
}

int32_t HeadlessSession::RunsPlayed() {
    return static_cast<int32_t>(S().runs.size());
}

std::string HeadlessSession::Summary() {
    const State& s = S();
    // A session cut short in its first run still tells what it saved.
    if (!s.active || (s.runs.empty() && s.savedCutRunCoins <= 0)) return {};
    int32_t revives = 0;
    float best = 0;
    int32_t coins = 0;
    for (const RunRecord& run : s.runs) {
        revives += run.revived ? 1 : 0;
        best = std::max(best, run.distanceMeters);
        coins += run.coins;
    }
    char text[160];
    std::snprintf(text, sizeof text, ", runs %zu, revives %d, best %.1f m, coins %d, balance %d", s.runs.size(),
                  revives, best, coins, s.savedCoins.value_or(InventorySave::coins()));
    std::string summary = text;
    if (s.savedCutRunCoins > 0)
        summary += " (+" + std::to_string(s.savedCutRunCoins) +
                   " coins of the run cut short, saved apart and credited at the next start)";
    std::string visited;
    for (const RunRecord& run : s.runs)
        if (run.visit) visited += (visited.empty() ? "" : " ") + run.visit->screen;
    if (!visited.empty()) summary += ", visited " + visited + ", bought " + std::to_string(s.purchases.size());
    return summary;
}
