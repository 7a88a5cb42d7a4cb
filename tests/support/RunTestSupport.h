/*
 * Runs the game scene in a test with recording doubles in place of the systems it calls up to.
 * Hooks owns the doubles and installs their addresses in static slots, where the run finds them;
 * several write to one shared log, so the order of calls across doubles can be checked. RunFixture
 * prepares a save, BuildScene makes the track and the game, StartRunning steps frames until the
 * run is under way, and Finger feeds touches in between frames. The statistics double does more
 * than record: it keeps and counts down the power-up timers, so that power-ups can expire. Choose
 * the whole scene or the core one before BuildScene, because the power-ups and the guard exist
 * only in the whole one.
 */
#pragma once
// Test doubles of the subsystems the run calls up to, a small flat test track, and
// a fixture that builds the game scene on it and steps frames.
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/Character.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunInventory.h"
#include "game/hooks/RunMissions.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunTrack.h"
#include "game/powerups/CharacterModifier.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/MysteryPowerup.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "progression/records/Upgrades.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"

#include "support/EngineTest.h"
#include "support/FileTestSupport.h"
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace runtest {

// One shared, ordered record of what the doubles were asked to do.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Compares the whole entry, arguments included: after "track.JetpackEnd 300" was logged, a
    // search for "track.JetpackEnd" finds nothing.
    bool Has(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

inline const char* ChangeName(CharacterModifierCollectionChangedEventArgs::ChangeType type) {
    using ChangeType = CharacterModifierCollectionChangedEventArgs::ChangeType;
    // There is no default case, so a compiler can warn when an enumerator is added and not named
    // here; the return at the end covers values outside the enum.
    switch (type) {
    case ChangeType::Added:
        return "Added";
    case ChangeType::Removed:
        return "Removed";
    case ChangeType::Paused:
        return "Paused";
    case ChangeType::Resumed:
        return "Resumed";
    case ChangeType::Reset:
        return "Reset";
    case ChangeType::Stopped:
        return "Stopped";
    case ChangeType::StoppedNoEnding:
        return "StoppedNoEnding";
    }
    return "?";
}

// Stands in for a power-up where only these answers matter; a test flips the fields directly
// instead of running a real modifier.
class FakeModifier : public IRunModifier {
public:
    explicit FakeModifier(std::string name) : name(std::move(name)) {}
    bool isActive() const override { return active; }
    bool IsAllowedInAlternateRoutes() const override { return allowedInAlternateRoutes; }
    std::string ToString() const override { return name; }
    std::string name;
    bool active = false;
    bool allowedInAlternateRoutes = true;
};

// The statistics as the run sees them; the power-up timer records are kept and
// counted down as the statistics do (a record per type, the flight, board and
// pause holds, the board's record kept through its cool-down).
class FakeStats : public IRunStats {
public:
    // Seconds a spent board's record is kept beyond the board's own particle delay before
    // UpdatePowerupTimes drops it.
    static constexpr float kHoverboardCooldown = 5.0f;

    explicit FakeStats(CallLog& log) : log(log) {}
    // Only logged. Neither this nor ResetRun touches the timer records; ResetRun just lifts the
    // general pause.
    void ResetGame() override { log.Add("stats.ResetGame"); }
    void ResetRun() override {
        log.Add("stats.ResetRun");
        pausedPowerups = false;
    }
    void ClearPowerups() override {
        log.Add("stats.ClearPowerups");
        // Records are shared, so a power-up that still holds its own keeps a valid object, but one
        // that is no longer counted down.
        records.clear();
    }
    // Holds all timers at once, unlike the Paused flag of a single record.
    void SetIsPausedPowerups(bool paused) override { pausedPowerups = paused; }
    void RemoveHoverBoardPowerup() override {
        log.Add("stats.RemoveHoverBoardPowerup");
        // The time is set to 0 instead of erasing the record, so the board still passes through
        // its cool-down before the record goes.
        for (auto& record : records)
            if (record->type == UpgradeType::hoverboard) record->timeLeft = 0;
    }
    void UpdatePowerupTimes(float dt) override;
    std::shared_ptr<ActivePowerup> TriggerPowerup(UpgradeType type, bool viaMystery) override {
        // The entry is the enumerator's name, with a suffix when the power-up came from a mystery
        // box: "hoverboard mystery".
        triggered.push_back(std::string(boost::describe::enum_to_string(type, "?")) + (viaMystery ? " mystery" : ""));
        auto record = std::make_shared<ActivePowerup>();
        record->type = type;
        record->timeActivated = engine::Time::time();
        record->timeLeft = Duration(type);
        // A second trigger replaces the running record and does not add to it: with 3 s left of
        // 10, the new record starts at 10 again. The old object survives only for those who still
        // hold it.
        std::erase_if(records, [&](const auto& r) { return r->type == type; });
        records.push_back(record);
        Sort();
        return record;
    }
    void PickedUpPowerupsIncrement() override { ++pickedUpPowerups; }
    void ScoreMultiplierChanged() override { ++multiplierChanges; }
    void SetMetersInCurrentGame(int32_t m) override { meters = m; }
    void SetCharacterDayEventActivated(bool a) override { characterDay = a; }
    int32_t CoinMultiplier() const override { return coinMultiplier; }
    void CoinsCollectedIncrement(int32_t count) override { coins += count; }
    void CoinsCollectedRawIncrement() override { ++rawCoins; }
    // Counters without a field of their own go into the log, where their order against the calls
    // of other doubles can be checked.
    void CoinsInAirIncrement() override { log.Add("stats.CoinsInAir"); }
    void CoinsWithJetpackIncrement() override { log.Add("stats.CoinsWithJetpack"); }
    void CoinsWithPogoStickIncrement() override { log.Add("stats.CoinsWithPogo"); }
    void CoinsCollectedOnLeftTrackIncrement() override { log.Add("stats.CoinsLeft"); }
    void CoinsCollectedOnCenterTrackIncrement() override { log.Add("stats.CoinsCenter"); }
    void CoinsCollectedOnRightTrackIncrement() override { log.Add("stats.CoinsRight"); }
    void JetpackPickupsCollectedIncrement() override { log.Add("stats.JetpackPickup"); }
    void PogoStickPickupsCollectedIncrement() override { log.Add("stats.PogoPickup"); }
    void SuperSneakerPickupsCollectedIncrement() override { log.Add("stats.SuperSneakerPickup"); }
    void CoinMagnetPickupsCollectedIncrement() override { log.Add("stats.CoinMagnetPickup"); }
    void DoubleMultiplierPickupsCollectedIncrement() override { log.Add("stats.DoubleMultiplierPickup"); }
    void StumbleCountIncrement() override { ++stumbles; }
    void CoinsSpawnedIncrement() override { ++coinsSpawned; }
    void CoinMagnetCountIncrement() override { ++magnetCoins; }
    void KeyPickupsCollectedIncrement() override { log.Add("stats.KeyPickups"); }
    void KeysCollectedStatIncrement() override { log.Add("stats.KeysCollectedStat"); }
    void MysteryBoxPickupsCollectedIncrement() override { log.Add("stats.MysteryBoxPickups"); }
    void SuperMysteryBoxPickupsCollectedIncrement() override { log.Add("stats.SuperMysteryBoxPickups"); }
    void HuntTokensCollectedIncrement() override { log.Add("stats.HuntTokens"); }
    void DailyLetterPickupsCollectedIncrement() override { log.Add("stats.DailyLetterPickups"); }
    void AddScoreForPickup(UpgradeType type) override {
        // The type is part of the entry, as in "stats.AddScoreForPickup doubleJump", so a search
        // has to include it.
        log.Add(std::string("stats.AddScoreForPickup ") + boost::describe::enum_to_string(type, "?"));
    }
    int coinsSpawned = 0;
    int magnetCoins = 0;

    // The catalogue duration at the player's tier; a lent board's 15 s.
    static float Duration(UpgradeType type) {
        const Hoverboard* board = Hoverboard::Instance();
        // A lent board is checked before the catalogue, since its ride does not depend on the
        // player's tier. Without a board in the scene the catalogue applies.
        if (type == UpgradeType::hoverboard && board && board->IsARewardFromMysteryPowerup()) return 15.0f;
        const auto& rows = Upgrades::upgrades();
        auto found = rows.find(type);
        // A type with no catalogue row gets 0 s, so an ordinary power-up of that type ends on the
        // first update that counts it down.
        return found == rows.end() ? 0.0f : found->second.GetDuration(InventorySave::GetTier(type));
    }
    // Null when the type has no record. A board that is cooling down still has one, with a
    // negative time, so a record alone does not mean the power-up is running.
    const ActivePowerup* Record(UpgradeType type) const {
        for (const auto& r : records)
            if (r->type == type) return r.get();
        return nullptr;
    }

    CallLog& log;
    bool pausedPowerups = false;
    float powerupTime = 0;
    int32_t meters = 0;
    bool characterDay = false;
    int32_t coinMultiplier = 1;
    int32_t coins = 0;
    int rawCoins = 0;
    int stumbles = 0;
    int pickedUpPowerups = 0;
    int multiplierChanges = 0;
    std::vector<std::string> triggered;
    std::vector<std::shared_ptr<ActivePowerup>> records;

private:
    void Sort() {
        // The longest time comes first, and the stable sort leaves records with equal times in the
        // order they had.
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a->timeLeft > b->timeLeft; });
    }
};

inline void FakeStats::UpdatePowerupTimes(float dt) {
    // Summed before the pause check, so a test can see that updates still arrive while the timers
    // are held.
    powerupTime += dt;
    if (pausedPowerups) return;
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    // The game may be missing when the statistics are used without a scene; that counts as not
    // flying.
    const bool flying = game && (game->IsInJetpackMode() || game->IsInPogostickMode());
    Hoverboard* board = Hoverboard::Instance();
    const bool riding = board && board->isActive();
    // Walks from the back, so erasing a record does not shift the ones still to be visited.
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(records.size())) continue;
        ActivePowerup& r = *records[static_cast<size_t>(i)];
        const bool jumpKind = r.type == UpgradeType::hoverboard || r.type == UpgradeType::supersneakers ||
                              r.type == UpgradeType::doubleJump;
        // Skipped before any time is taken off, so the hold is exact: sneakers with 4 s left at
        // the start of a flight have 4 s left at its end.
        if (flying && jumpKind) continue;
        // Sneakers wait only for a board that is a jumper, and the double jump only for a
        // double-jump board. On other boards both keep running.
        if (r.type == UpgradeType::supersneakers && riding && board->IsJumper()) continue;
        if (r.type == UpgradeType::doubleJump && riding && board->IsDoubleJump()) continue;
        float d = dt;
        // A paused record normally loses no time. A board at or below 0 is the exception, because
        // its cool-down goes on: paused at 3 s it stays at 3, but paused at -2 it keeps falling.
        if (r.Paused) d = r.type == UpgradeType::hoverboard && r.timeLeft <= 0 ? dt : 0.0f;
        if (r.type == UpgradeType::jetpack || r.type == UpgradeType::headstart2000) {
            const bool inFlight = game && game->IsInJetpackMode();
            // Flights end by state and not by the clock. The time reads 1 for as long as the
            // flight lasts, and on the first update after it the -1 lets the record fall through
            // to removal, whether it is paused or not.
            r.timeLeft = inFlight ? 1.0f : -1.0f;
            if (inFlight) continue;
        } else {
            r.timeLeft -= d;
            // Exactly 0 still counts as running; a record goes on only once its time is below
            // zero.
            if (r.timeLeft >= 0) continue;
        }
        if (r.type == UpgradeType::hoverboard) {
            const float delay = board ? board->WaitForParticlesDelay : 0.0f;
            // The board's time runs on below zero as its cool-down. With a particle delay of 1 s
            // the record stays until it reaches -6, that is 1 + 5 s after the ride's time ran out.
            if (r.timeLeft > -(delay + kHoverboardCooldown)) continue;
            // The board is reset only at the end of the cool-down, while its record is still in
            // the list.
            if (board) board->HardReset();
        }
        records.erase(records.begin() + i);
        // Times may have changed at different rates in this walk because of the holds, so the
        // order is restored after a removal.
        Sort();
    }
}

// Has no log reference and only plain values, so a test can reset it by assigning a new one.
class FakeMissions : public IRunMissions {
public:
    void ReportTimeDeath(int32_t seconds) override { timeDeaths.push_back(seconds); }
    void ReportLandOnTrainInRow() override { ++landOnTrain; }
    // Counts requests to drop the progress of train landings, whatever caused them.
    void RemoveLandOnTrainInRowProgress() override { ++landOnGround; }
    void ReportHoverBoard() override { ++hoverBoard; }
    void ReportHoverBoardExpire() override { ++hoverBoardExpire; }
    void ReportGuardJump() override { ++guardJump; }
    std::vector<int32_t> timeDeaths;
    int hoverBoard = 0;
    int hoverBoardExpire = 0;
    int guardJump = 0;
    int landOnTrain = 0;
    int landOnGround = 0;
};

class FakeInterface : public IRunInterface {
public:
    explicit FakeInterface(CallLog& log) : log(log) {}
    void ShowMainMenu() override { log.Add("ui.ShowMainMenu"); }
    void GameOverTriggered() override { log.Add("ui.GameOver"); }
    void QueuePopup(std::string_view name) override { log.Add("ui.QueuePopup " + std::string(name)); }
    bool CanQueueSaveMePopup() const override { return canQueueSaveMe; }
    bool PauseScreenIsShown() const override { return pauseScreen; }
    bool IsPurchaseRunningIngame() const override { return purchaseRunning; }
    // Changes the field that IsPurchaseRunningIngame reads, so the run sees its own clearing take
    // effect.
    void ClearPurchaseRunningIngame() override { purchaseRunning = false; }
    bool AllowPowerupsOnRevive() const override { return allowPowerupsOnRevive; }
    void ToggleApplicationPause() override { log.Add("ui.TogglePause"); }
    void ToggleApplicationFocus() override { log.Add("ui.ToggleFocus"); }
    std::string TopScreenName() const override { return topScreen; }
    void ShowMessage(std::string_view text, bool large) override {
        // Messages have lists of their own and do not appear in the shared log; a large one is
        // told apart by its suffix, as in "text (large)".
        messages.push_back(std::string(text) + (large ? " (large)" : ""));
    }
    void QueueMessage(std::string_view text) override { queued.push_back(std::string(text)); }
    void ResetIngameMultiplierLabelColour() override { log.Add("ui.ResetMultiplierLabel"); }
    void CheckIfShouldShowClickAnimation() override { log.Add("ui.BoardHint"); }
    CallLog& log;
    std::string topScreen = "IngameUI";
    std::vector<std::string> messages;
    std::vector<std::string> queued;
    bool canQueueSaveMe = false;
    bool pauseScreen = false;
    bool purchaseRunning = false;
    bool allowPowerupsOnRevive = true;
};

class FakeInventory : public IRunInventory {
public:
    explicit FakeInventory(CallLog& log) : log(log) {}
    Characters::CharacterId CurrentCharacterId() const override { return Characters::CharacterId::slick; }
    // Only logged: the number of boards in the save stays the same, so a test checks the sale in
    // the log and not by the amount.
    void SellHoverboard() override { log.Add("inventory.SellHoverboard"); }
    // Owned and active boards are separate lists, so a test can have a board that is one and not
    // the other.
    bool IsBoardOwned(Info::Boards::BoardId board) const override { return Has(owned, board); }
    bool IsBoardActive(Info::Boards::BoardId board) const override { return Has(available, board); }
    bool IsCustomSetEquippedForBoard(Info::Boards::BoardId board, int32_t themeIndex) const override {
        // Only the board selected in the save can have sets equipped, and only sets 0 and 1 exist.
        // The range check comes before the array access, so set 2 or -1 is simply not equipped.
        return board == PlayerSave::currentBoardId() && themeIndex >= 0 && themeIndex < 2 && themesOn[themeIndex];
    }
    bool IsBoardAbilityActive(Info::Boards::BoardId board, BoardAbility ability) const override {
        // Abilities belong to the selected board too, so a lent board with another id has none of
        // them.
        return board == PlayerSave::currentBoardId() && Has(themePowers, ability);
    }
    template <class T>
    static bool Has(const std::vector<T>& list, T value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    CallLog& log;
    std::vector<Info::Boards::BoardId> owned;
    std::vector<Info::Boards::BoardId> available;
    bool themesOn[2] = {false, false};
    std::vector<BoardAbility> themePowers;
};

class FakeTrack : public IRunTrack {
public:
    explicit FakeTrack(CallLog& log) : log(log) {}
    void ResetRoutes() override { log.Add("track.ResetRoutes"); }
    // One flag answers for all modifiers; the modifier's own IsAllowedInAlternateRoutes is not
    // consulted here.
    bool IsModifierAllowedInCurrentRoute(const IRunModifier&) const override { return modifiersAllowed; }
    void ActivateTrainAutoPilot() override { log.Add("track.AutoPilot"); }
    // Having no value tells the run that no route position applies, so the runner's plain position
    // is what a test works with.
    std::optional<engine::Vector3> PositionInCharacterRoute(engine::Vector3) const override { return std::nullopt; }
    bool EnqueueJetpackEndSection(int32_t z) override {
        log.Add("track.JetpackEnd " + std::to_string(z));
        jetpackEnds.push_back(z);
        // The request is recorded either way; the flag decides only what the run is told in
        // return.
        return isDefaultBuilder;
    }
    std::optional<float> LastSectionMinEndGamePosition() const override { return minEnd; }
    void HideLogic(float from, float distance) override {
        // std::to_string writes floats with six decimals, giving "track.HideLogic 100.000000
        // 50.000000" for 100 and 50. The hidden list keeps the numbers for comparison.
        log.Add("track.HideLogic " + std::to_string(from) + " " + std::to_string(distance));
        hidden.push_back({from, distance});
    }
    CallLog& log;
    std::vector<std::pair<float, float>> hidden; // from game z, distance
    bool modifiersAllowed = true;
    std::optional<float> minEnd;
    bool isDefaultBuilder = true;
    std::vector<int32_t> jetpackEnds;
};

// A board bundle with its custom sets; it records what the hoverboard asks of it.
class FakeBundle : public IHoverboardBundle {
public:
    FakeBundle(Info::Boards::BoardId id, std::vector<CustomSet> sets) : id(id), sets(std::move(sets)) {}
    Info::Boards::BoardId boardId() const override { return id; }
    const std::vector<CustomSet>& customSets() const override { return sets; }
    // Model, set and thruster calls share one list, so a test can check their order, for example
    // that the own model is hidden before a base is added.
    void SetOwnModelVisible(bool visible) override { calls.push_back(visible ? "own shown" : "own hidden"); }
    void AddCustomBaseModel(int32_t set) override { calls.push_back("base " + std::to_string(set)); }
    // The flag is left out of the entry, so calls that differ only in it look the same.
    void AddCustomSetModelAndEffect(int32_t set, bool) override { calls.push_back("set " + std::to_string(set)); }
    void InitializeThruster(JumpStyle style) override {
        // Any style other than Super is recorded as double.
        calls.push_back(style == JumpStyle::Super ? "thruster super" : "thruster double");
    }
    void AddGliderAnimationEvents() override { calls.push_back("glider"); }
    Info::Boards::BoardId id;
    std::vector<CustomSet> sets;
    std::vector<std::string> calls;
};

// The runner's animation with an intro clip of a given length, and a board factory
// over a few bundles (the selected board's, and the first lendable one for a lent
// ride); a board without a bundle cannot be made.
class FakePresentation : public IRunPresentation {
public:
    explicit FakePresentation(CallLog& log) : log(log) {}
    void Initialize() override { log.Add("presentation.Initialize"); }
    engine::Transform* CharacterModelRoot() override { return modelRoot.get(); }
    engine::Animation* CharacterAnimation() override { return animation.get(); }
    void RecreateCharacterModel() override { log.Add("presentation.Recreate"); }
    void StartEyeAnimations() override { ++eyeAnimationStarts; }
    void ResetTeleportFx() override { log.Add("presentation.ResetTeleportFx"); }
    void SetShadowVisible(bool visible) override { shadowVisible = visible; }
    void ResetCoinEffect() override {
        // Puts the effect back at its rest position relative to its parent; with no effect set
        // nothing happens.
        if (engine::Transform* effect = coinEffect.get()) effect->SetLocalPosition(coinEffectRest);
    }
    engine::Transform* CoinEffect() override { return coinEffect.get(); }
    void StopSprayCanParticles() override {}
    void EnsureHoverboardModelFactory() override {}
    engine::Transform* ShoulderTransform() override { return shoulder.get(); }
    Connection SubscribeExtraTeleboardEffectEnd(std::function<void()> handler) override {
        // Nothing here raises this event by itself. A test raises it when the effect is meant to
        // end, which lets it choose the frame.
        return extraTeleboardEffectEnd.Subscribe(std::move(handler));
    }
    Connection SubscribeTeleportFxReset(std::function<void()> handler) override {
        return teleportFxReset.Subscribe(std::move(handler));
    }
    // The equipped, random and named boards all end in Mount, so they share its log entries and
    // its handling of a board without a bundle.
    IHoverboardBundle* AddEquippedHoverboard() override { return Mount(PlayerSave::currentBoardId()); }
    IHoverboardBundle* AddRandomHoverboard() override;
    IHoverboardBundle* AddHoverboard(Info::Boards::BoardId board) override { return Mount(board); }
    void RemoveCurrentHoverboard() override {
        // Logged only when a board was mounted, so a repeated removal leaves no second entry.
        if (mounted) boardLog.push_back("removed");
        mounted = nullptr;
    }
    engine::Transform* HoverboardAttachPoint() override { return attachPoint.get(); }
    void SetSuperSneakerMeshVisible(bool visible) override { sneakerMesh = visible; }
    void SetCoinMagnetMeshVisible(bool visible) override { magnetMesh = visible; }
    engine::Transform* CoinMagnetMesh() override { return magnetMeshTransform.get(); }
    engine::Transform* SuperSneakerMesh() override { return sneakerMeshTransform.get(); }
    void SetDoubleJumpersVisible(bool visible) override { doubleJumpers = visible; }
    void PlayPowerUpPickupEffect() override { ++pickupEffects; }
    // Keeps just the coin's world height, one entry per coin, so the list's size is also the
    // number of coins.
    void PickedUpCoin(const engine::Transform& coin) override { coinFeedbackHeights.push_back(coin.position().y); }
    void PickedUpPowerUp() override { ++powerUpFeedbacks; }
    void PickedUpHuntToken() override { ++huntTokenFeedbacks; }
    void OnRun() override { log.Add("presentation.OnRun"); }
    void OnHangtime() override { log.Add("presentation.OnHangtime"); }

    // The reference stays valid as more bundles are added, because the vector holds pointers and
    // growing it does not move the bundles themselves.
    FakeBundle& AddBundle(Info::Boards::BoardId id, std::vector<IHoverboardBundle::CustomSet> sets) {
        bundles.push_back(std::make_unique<FakeBundle>(id, std::move(sets)));
        return *bundles.back();
    }
    IHoverboardBundle* Mount(Info::Boards::BoardId id) {
        // Cleared first, so asking for a board without a bundle leaves none mounted and returns
        // null. That case logs "no board", with no "removed" entry for the board that was there.
        mounted = nullptr;
        for (auto& bundle : bundles)
            if (bundle->id == id) mounted = bundle.get();
        boardLog.push_back(mounted ? "mounted " + std::string(boost::describe::enum_to_string(id, "?"))
                                   : std::string("no board"));
        return mounted;
    }

    CallLog& log;
    // BuildScene fills this one when asked for a presentation; the transforms around it are left
    // for a test to set.
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::Transform> modelRoot;
    engine::Ref<engine::Transform> attachPoint;
    engine::Ref<engine::Transform> shoulder;
    Event<> extraTeleboardEffectEnd;
    Event<> teleportFxReset;
    std::vector<std::unique_ptr<FakeBundle>> bundles;
    // Points into bundles without owning, so it has to be cleared whenever they are.
    FakeBundle* mounted = nullptr;
    std::vector<std::string> boardLog;
    bool sneakerMesh = false;
    bool magnetMesh = false;
    engine::Ref<engine::Transform> magnetMeshTransform;
    engine::Ref<engine::Transform> coinEffect;
    static constexpr engine::Vector3 coinEffectRest{0.0f, 0.0f, 1.2f};
    engine::Ref<engine::Transform> sneakerMeshTransform;
    bool doubleJumpers = false;
    bool shadowVisible = true;
    int pickupEffects = 0;
    std::vector<float> coinFeedbackHeights;
    int powerUpFeedbacks = 0;
    int huntTokenFeedbacks = 0;
    int eyeAnimationStarts = 0;
};

inline IHoverboardBundle* FakePresentation::AddRandomHoverboard() {
    // Takes the first board of the game's own list instead of drawing one, so the result is
    // predictable. An empty list logs "no board to lend", while a listed board without a bundle
    // logs "no board" in Mount.
    const std::vector<Info::Boards::BoardId> list = MysteryPowerup::GetRandomBoardList();
    if (list.empty()) {
        boardLog.push_back("no board to lend");
        mounted = nullptr;
        return nullptr;
    }
    return Mount(list.front());
}

// Sounds, loops and revives are kept apart, so their order relative to one another is not
// recorded. Like the missions double it holds no reference and can be reset by assignment.
class FakeAudio : public IRunAudio {
public:
    void PlaySound(std::string_view clip) override { sounds.push_back(std::string(clip)); }
    void ChangeLoop(AudioState state) override { loops.push_back(state); }
    void PlayReviveSound() override { ++reviveSounds; }
    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    std::vector<std::string> sounds;
    std::vector<AudioState> loops;
    int reviveSounds = 0;
};

// Installs doubles for as long as it lives; each is installed only when asked for.
class Hooks {
public:
    // The doubles keep a reference to the log, so the log must outlive this object.
    explicit Hooks(CallLog& log) : stats(log), ui(log), inventory(log), track(log), presentation(log) {}
    ~Hooks() {
        // Empties the slots of whatever they hold now, so none is left pointing at a double that
        // is about to be destroyed.
        RunStats::Remove(RunStats::instance());
        RunMissions::Remove(RunMissions::instance());
        RunInterface::Remove(RunInterface::instance());
        RunInventory::Remove(RunInventory::instance());
        RunTrack::Remove(RunTrack::instance());
        RunPresentation::Remove(RunPresentation::instance());
        RunAudio::Remove(RunAudio::instance());
    }
    // The slots hold the addresses of these members, so a copy would have doubles that the game
    // never calls.
    Hooks(const Hooks&) = delete;
    Hooks& operator=(const Hooks&) = delete;
    void InstallAll() {
        // Everything but the presentation goes in here; a test without one can so run the game
        // with that slot unfilled.
        RunStats::Install(&stats);
        RunMissions::Install(&missions);
        RunInterface::Install(&ui);
        RunInventory::Install(&inventory);
        RunTrack::Install(&track);
        RunAudio::Install(&audio);
    }
    void InstallPresentation() { RunPresentation::Install(&presentation); }

    FakeStats stats;
    FakeMissions missions;
    FakeInterface ui;
    FakeInventory inventory;
    FakeTrack track;
    FakePresentation presentation;
    FakeAudio audio;
};

// A straight track: ground with its top at y 0 from z -100 to `length`, three lanes
// wide and more. Obstacles are solid boxes on the Hit layer, standing on the ground.
class TestTrack {
public:
    explicit TestTrack(float length = 20000) {
        // With the default length the box is centred at z 9950 and is 20100 long, so it reaches
        // from -100 to 20000. Centred at y -5 and 10 high, it has its top at 0.
        ground = Box("Ground", {0, -5, (length - 100) / 2}, {200, 10, length + 100}, Layers::Instance().Default);
        ground->gameObject()->SetTag("Ground");
    }
    // lane 0..2; world z of the obstacle's front face.
    engine::BoxCollider* Obstacle(int lane, float frontZ, float height, float depth = 4,
                                  const char* tag = "HitBarrierStandard", float width = 16) {
        // Lanes 0, 1 and 2 lie at x -20, 0 and 20. A box 16 wide in lane 0 covers -28 to -12 and
        // leaves 4 free before lane 1 begins at -8. A front at z 100 with depth 4 puts the centre
        // at 102.
        engine::BoxCollider* box = Box(tag, {20.0f * lane - 20, height / 2, frontZ + depth / 2}, {width, height, depth},
                                       Layers::Instance().Hit);
        // Box uses the text only as the object's name, so the tag has to be set separately.
        box->gameObject()->SetTag(tag);
        return box;
    }
    static engine::BoxCollider* Box(const char* name, engine::Vector3 center, engine::Vector3 size, int32_t layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
    // Not owned: the boxes are objects of the engine, and destroying the TestTrack does not remove
    // them.
    engine::BoxCollider* ground = nullptr;
};

// Swipes and taps injected as touches over frames, in screen pixels.
class Finger {
public:
    explicit Finger(EngineTest& test) : test(test) {}
    // Down, moved by (dx, dy) on the next frame, lifted on the frame after.
    template <class StepFn>
    void Swipe(float dx, float dy, StepFn step) {
        // Each phase gets a step of its own, so the game sees it in a separate frame. Swipe(0,
        // 200) goes from (540, 960) to (540, 1160) in a single move, and the lift at the same
        // point adds no further movement.
        Touch(engine::TouchPhase::Began, {540, 960});
        step();
        Touch(engine::TouchPhase::Moved, {540 + dx, 960 + dy});
        step();
        Touch(engine::TouchPhase::Ended, {540 + dx, 960 + dy});
        step();
    }
    template <class StepFn>
    void Tap(StepFn step) {
        // No Moved phase and the same point twice, so the touch covers no distance and takes two
        // steps where a swipe takes three.
        Touch(engine::TouchPhase::Began, {540, 960});
        step();
        Touch(engine::TouchPhase::Ended, {540, 960});
        step();
    }
    // Swipe and Tap both use finger 0; a test that needs a second finger down calls this with
    // another id.
    static void Touch(engine::TouchPhase phase, engine::Vector2 position, int32_t finger = 0) {
        engine::Touch touch;
        touch.fingerId = finger;
        touch.phase = phase;
        touch.position = position;
        engine::Input::InjectTouch(touch);
    }
    EngineTest& test;
};

// A fresh game scene on the test track, frames of 1/60 s with a fixed step each.
class RunFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The state machine is a single shared instance, so a state left by an earlier test has to
        // go before this one starts.
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
        // A save game of its own per test, with the tutorial completed unless a test says otherwise.
        engine::Application::SetPersistentDataPath(folder.path().string());
        // The folders are set before SaveManager::Init, so the save it works with is this test's
        // and not one from an earlier test.
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        // Comes after Init because it goes through the save. A test that wants the tutorial sets
        // it back before building the scene.
        OnboardingSave::SetIsTutorialCompleted(true);
    }
    void TearDown() override {
        // Both handlers capture this fixture and write to its log, so they are disconnected before
        // the engine takes down the objects that raise them.
        powerupChanges.Disconnect();
        guardCatches.Disconnect();
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        EngineTest::TearDown();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    // Builds the track and the scene and runs the first frame (the menu is entered).
    void BuildScene(bool withPresentation = false, float introLength = 0) {
        // The ground has to exist before the first frame below, or the runner would have nothing
        // to stand on.
        track = std::make_unique<TestTrack>();
        if (withPresentation) {
            engine::GameObject* model = engine::GameObject::Create("Model");
            auto* animation = model->AddComponent<engine::Animation>();
            // The model has just these two clips. A test that needs another can add it to the
            // presentation double's animation after the build.
            animation->AddClip(std::make_shared<engine::AnimationClip>("introRun", introLength), "introRun");
            animation->AddClip(std::make_shared<engine::AnimationClip>("death_movingTrain", 1.0f), "death_movingTrain");
            hooks.presentation.animation = engine::Ref<engine::Animation>(animation);
            // Installed before the scene is built, so code that asks for the presentation during
            // the build finds it.
            hooks.InstallPresentation();
        }
        // The only place fullScene is read, so changing it after BuildScene has no effect on that
        // scene.
        game = fullScene ? GameScene::Build() : GameScene::BuildCore();
        character = Character::Instance();
        Frame();
    }
    // Starts a run and steps until the running state is current.
    void StartRunning() {
        game->StartNewGame();
        // Gives up after 600 frames, 10 s of game time, so a run that does not get there cannot
        // hang the test. It returns without raising a failure.
        for (int i = 0; i < 600 && !Machine().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>(); ++i)
            Frame();
    }
    // The player's hoverboards in the save.
    static void SetHoverboards(int32_t count) {
        // The save takes a change and not a total: going from 5 boards to 2 passes -3.
        InventorySave::IncreaseAmount(UpgradeType::hoverboard,
                                      count - InventorySave::GetAmount(UpgradeType::hoverboard));
    }
    static VARNOK::Orvane::StateSystem::GameStateMachine& Machine() {
        return VARNOK::Orvane::StateSystem::GameStateMachine::Instance();
    }
    // Gives -1 while the machine has no current state.
    int32_t StateId() const { return Machine().CurrentState() ? Machine().CurrentState()->Id : -1; }

    // The run's own power-ups and guard: the whole scene has them.
    CharacterModifierCollection& Powerups() const {
        CharacterModifierCollection* powerups = game ? game->Modifiers() : nullptr;
        // Throwing gives a test that forgot fullScene a clear message instead of a null reference.
        if (!powerups) throw std::logic_error("the whole scene has the run's power-ups");
        return *powerups;
    }
    static FollowingGuard& Guard() {
        FollowingGuard* guard = FollowingGuard::Instance();
        if (!guard) throw std::logic_error("the whole scene has the guard");
        return *guard;
    }
    // Each change of the run's power-ups goes into the log as "powerups.<change> <kind>".
    void LogPowerupChanges() {
        powerupChanges =
            Powerups().OnChanged().Subscribe([this](const CharacterModifierCollectionChangedEventArgs& args) {
                // The event carries the modifier by its interface, so one that is not a
                // CharacterModifier, or none at all, is written as "?".
                const auto* modifier = dynamic_cast<const CharacterModifier*>(args.modifier);
                log.Add(std::string("powerups.") + ChangeName(args.changeType) + " " +
                        (modifier ? modifier->TypeName() : "?"));
            });
    }
    // Each catch of the guard goes into the log as "guard.CatchPlayer".
    void LogGuardCatches() {
        // Needs the whole scene, since Guard throws without it. The values passed with the catch
        // are not logged.
        guardCatches =
            Guard().OnCatchPlayer.Subscribe([this](const std::string&, float, float) { log.Add("guard.CatchPlayer"); });
    }
    // A ride of the run's own board begins: it joins the collection and takes its first step.
    void RideBoard() {
        Powerups().Add(*Powerups().Hoverboard());
        Frame();
    }

    // The whole scene with the run's own power-ups and guard; else the run has neither.
    bool fullScene = false;
    TempFolder folder;
    // Declared before hooks because members are built in this order and destroyed in reverse: the
    // doubles take a reference to the log and must go first.
    CallLog log;
    Hooks hooks{log};
    std::unique_ptr<TestTrack> track;
    // Game and character are not owned and are null until BuildScene; after TearDown they must not
    // be used.
    VARNOK::Orvane::Game* game = nullptr;
    Character* character = nullptr;
    Connection powerupChanges;
    Connection guardCatches;
};

// The whole game scene built on the engine as it stands, for tests that are no run
// fixture but read the run's own power-ups; the engine's objects go with it.
class RunPowerupsScene {
public:
    RunPowerupsScene() {
        // Starts no engine and installs no doubles or save, so the test has to have set up what
        // the scene needs beforehand.
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        game = GameScene::Build();
        if (!game || !game->Modifiers()) throw std::logic_error("the scene has the run's power-ups");
    }
    ~RunPowerupsScene() {
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        // Shuts down the whole engine, so objects the test created itself are gone with the scene
        // as well.
        engine::Engine::Shutdown();
    }
    // A copy would shut the engine down a second time when it is destroyed.
    RunPowerupsScene(const RunPowerupsScene&) = delete;
    RunPowerupsScene& operator=(const RunPowerupsScene&) = delete;
    // Needs no null check, because the constructor has already refused a scene without power-ups.
    CharacterModifierCollection& Powerups() const { return *game->Modifiers(); }

    VARNOK::Orvane::Game* game = nullptr;
};

// An alternate route whose events a test raises by hand.
class StubRoute : public IAlternateRoute {
public:
    // The accessors return the public fields below by reference, so raising a field reaches those
    // who subscribed through the interface. Each event takes the route as its first argument,
    // which lets one handler serve several routes.
    Event<IAlternateRoute&>& OnCharacterEntryStarted() override { return entryStarted; }
    Event<IAlternateRoute&, bool>& OnCharacterEntrySkipped() override { return entrySkipped; }
    Event<IAlternateRoute&>& OnCharacterEntered() override { return entered; }
    Event<IAlternateRoute&>& OnDestructing() override { return destructing; }
    Event<IAlternateRoute&>& OnCharacterExited() override { return exited; }
    Event<IAlternateRoute&> entryStarted;
    Event<IAlternateRoute&, bool> entrySkipped;
    Event<IAlternateRoute&> entered;
    Event<IAlternateRoute&> destructing;
    Event<IAlternateRoute&> exited;
};

} // namespace runtest
