/*
 * Turns callbacks from the game, its runs and its missions into analytics events posted through
 * the shared gate. A game start sets the game number that the continue, death and summary events
 * after it carry. A run start raises the in-progress flag and a reported death lowers it, so the
 * game's end sends a summary only for a run left midway. The ready flag is a reference to a value
 * owned elsewhere, so a change to it counts from the next check. A mission skip leaves a purchase
 * id that the next completion reports and clears.
 */
#include "analytics/integration/AnalyticsRunEvents.h"

#include "analytics/integration/AnalyticsHelper.h"

#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/Log.h"
#include "foundation/random/OrvaneRandom.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "localization/Strings.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/collection/BoardManager.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/Outfits.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "track/routes/RouteManager.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VARNOK::Components::Analytics::Integration {

namespace {

using Tessal::Common::Extensions::StringExtensions;
using VARNOK::Orvane::Game;

std::string DefaultText(const std::string& key) {
    const std::optional<std::string_view> text = Strings::GetDefault(key);
    return text ? std::string(*text) : key;
}

// Rounded to the nearest whole number, halves to even.
int32_t RoundToEven(float value) {
    if (!std::isfinite(value)) return 0;
    // The clamp keeps the value within int32_t, because casting a float beyond that range is
    // undefined. With the default rounding mode 16.5 becomes 16 and 17.5 becomes 18.
    return static_cast<int32_t>(std::nearbyint(std::clamp(value, -2.0e9f, 2.0e9f)));
}

// Keeps the low 16 bits, so a value outside -32768 to 32767 wraps round: 40000 comes out as
// -25536.
int16_t ToInt16(int32_t value) {
    return static_cast<int16_t>(value);
}

} // namespace

// The lambdas capture this object's address, so it must outlive the subscriptions kept in
// `handlers`. OnMissionSkipped belongs to the MissionsManager instance, so hooking it calls
// MissionsManager::Instance() right here.
void AnalyticsRunEvents::SubscribeHooks(std::vector<Connection>& handlers) {
    handlers.push_back(Game::OnGameStarted.Subscribe([this] { OnGameStarted(); }));
    handlers.push_back(
        Game::OnRunStarted.Subscribe([this](bool revived, bool withAds, bool adsAvailable, bool adsFailed) {
            OnRunStarted(revived, withAds, adsAvailable, adsFailed);
        }));
    handlers.push_back(Game::OnPlayerDied.Subscribe([this](bool autoRevived) { OnPlayerDied(autoRevived); }));
    handlers.push_back(Game::OnGameEnded.Subscribe([this] { OnGameEnded(); }));
    handlers.push_back(MissionsManager::onMissionComplete.Subscribe(
        [this](const std::string&, int32_t missionIndex) { OnMissionComplete(missionIndex); }));
    handlers.push_back(MissionsManager::Instance().OnMissionSkipped.Subscribe(
        [this](bool withVideo, int32_t missionIndex) { OnMissionSkipped(withVideo, missionIndex); }));
}

void AnalyticsRunEvents::StartPerformanceTracking(float maxFrameTimeSampleRangeMs) {
    // Only the first call creates the tracker; a later call with another range changes nothing.
    // Until then the frame figures in the death and summary events are 0.
    if (!_performanceProvider) _performanceProvider = std::make_unique<PerformanceTracker>(maxFrameTimeSampleRangeMs);
}

void AnalyticsRunEvents::OnGameStarted() {
    AnalyticsEventGate::Guarded("Exception in Game_OnGameStarted: {1}", [&] {
        // Counted before the ready check, so a game that starts while events are held back still
        // adds to the games since the last flush.
        VarnokAnalyticsSave::SetVarnokAnalyticsGamesSinceFlush(VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush() +
                                                               1);
        if (!_readyToPostGameEvents) return;
        const int32_t session = VarnokAnalyticsSave::varnokAnalyticsCurrentSession();
        // Counts up while the saved session number stays the same and restarts at 0 when it
        // changes: two games in session 7 get 0 and 1, the next one in session 8 gets 0. A game
        // started before the integration is ready takes no number.
        _lastGameIdInSession = _lastSession == session ? _lastGameIdInSession + 1 : 0;
        _lastSession = session;

        const Info::Boards::BoardId board = PlayerSave::currentBoardId();
        std::optional<std::string> types;
        std::optional<std::string> descriptions;
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board)) {
            for (const HoverboardThemes::HoverboardTheme& theme : *themes) {
                if (!Data::Managers::BoardManager::IsThemeActive(board, theme.identifier)) continue;
                // The first active theme starts an empty text and each further one adds a comma
                // first, so the two lists have no leading comma and grow in step: powers A and B
                // give "A,B".
                types = types ? *types + "," : std::string();
                descriptions = descriptions ? *descriptions + "," : std::string();
                *types += StringExtensions::Format("{0}", theme.power);
                *descriptions += DefaultText(theme.title);
            }
        }
        const Characters::CharacterId character = PlayerSave::currentCharacterId();
        GameStartedEvent event;
        event.GameID = _lastGameIdInSession;
        event.Character = DefaultText(Characters::characterData().at(character).name);
        if (auto outfit = Outfits::GetOutfitForCharacter(character, PlayerSave::currentOutfitIndex()))
            event.CharacterOutfit = DefaultText(outfit->title);
        event.Board = DefaultText(Info::Boards::boardData().at(board).name);
        event.BoardAbilityTypesAdded = types;
        event.BoardAbilityDescriptionsAdded = descriptions;
        event.PlayerLevel = ToInt16(ScoreMultiplierInfo::rawMultiplier());
        event.HighScore = PlayerSave::highScore();
        event.CoinBalance = InventorySave::coins();
        event.KeyBalance = InventorySave::keys();
        event.HoverboardBalance = InventorySave::GetAmount(UpgradeType::hoverboard);
        event.HeadStartBalance = InventorySave::GetAmount(UpgradeType::headstart2000);
        event.ScoreBoosterBalance = InventorySave::GetAmount(UpgradeType::scorebooster);
        _gate.PostEvent(event);
    });
}

void AnalyticsRunEvents::OnRunStarted(bool wasPlayerRevived, bool revivedWithAds, bool adsWasAvailable,
                                      bool adsFailed) {
    AnalyticsEventGate::Guarded("Exception in Game_OnGameStarted. {1}", [&] {
        // Raised ahead of the ready check, so a run that starts while events are held back can
        // still be summarised by OnGameEnded if the integration is ready by then.
        _isRunInProgress = true;
        // A first start posts nothing here. The event's second argument is false for this revive
        // and true for the automatic one in OnPlayerDied.
        if (_readyToPostGameEvents && wasPlayerRevived)
            _gate.PostEvent(
                GameContinuedEvent(_lastGameIdInSession, false, revivedWithAds, adsWasAvailable, adsFailed));
    });
}

void AnalyticsRunEvents::OnPlayerDied(bool wasPlayerAutoRevived) {
    AnalyticsEventGate::Guarded("Exception in Game_OnPlayerDied: {1}", [&] {
        if (!_readyToPostGameEvents) return;
        // Cleared here so that OnGameEnded doesn't send a second summary for a run that ended in
        // death. A revived run raises it again in OnRunStarted.
        _isRunInProgress = false;
        PlayerDiedEvent event;
        event.GameID = _lastGameIdInSession;
        // Without a run scene there is nothing to describe: the fields keep their empty values.
        Game* game = Game::Instance();
        const ::Character* character = game ? game->Character() : nullptr;
        if (game) {
            event.RunTime = static_cast<int32_t>(game->ElapsedRunDuration());
            event.Speed = std::trunc(game->SpeedAtLastObstacleHit);
        }
        if (character) {
            event.DeathCause = StringExtensions::Format("{0}", character->LastDeathCause);
            event.LastObstacle = StringExtensions::Format("{0}", character->LastObstacleType());
            event.Lane = StringExtensions::Format("{0}", ::Character::GetLaneFromIndex(character->TrackIndexCurrent()));
        }
        if (RouteManager::IsInstantiated()) {
            const CharacterChunks& near = RouteManager::Instance()->CharacterChunksNear();
            // The position is the character's place in the chunk's own space, along its z axis and
            // cut towards zero, so 41.7 becomes 41. Without a character only the chunk's name is
            // filled in.
            if (const RouteChunk* current = near.Current.get()) {
                event.Chunk = current->ReportedName();
                if (character)
                    event.PositionInChunk =
                        std::trunc(current->transform()->InverseTransformPoint(character->transform()->position()).z);
            }
            if (!near.PreviousChunkReportedName.empty()) event.ChunkPrev = near.PreviousChunkReportedName;
            if (const RouteChunk* next = near.Next.get()) event.ChunkNext = next->ReportedName();
        }
        event.MaxFrameTime2s = _performanceProvider ? RoundToEven(_performanceProvider->MaxFrameTimeMS()) : 0;
        _gate.PostEvent(event);
        // The summary follows the death it belongs to and comes before the automatic continue, so
        // one game's events are posted in that order.
        LogRunSummary();
        if (wasPlayerAutoRevived) _gate.PostEvent(GameContinuedEvent(_lastGameIdInSession, true, false, true, false));
        // Reset comes last because the death event and the summary both read this tracker;
        // clearing it sooner would spoil the frame figures in them.
        if (_performanceProvider) _performanceProvider->Reset();
    });
}

// Called for a death and for a game left in mid-run. A game with several deaths posts several
// summaries under one game number, each with the counts GameStats holds then.
void AnalyticsRunEvents::LogRunSummary() {
    if (!_readyToPostGameEvents) return;
    AnalyticsEventGate::Guarded("Exception in LogRunSummary. {1}", [&] {
        const GameStats& stats = GameStats::Instance();
        auto spawned = [&stats](PickupType type) { return stats.GetPickupCountSpawnedLastRun(type); };
        auto mystery = [&stats](UpgradeType type) { return stats.GetMysteryPowerupActivationCountLastRun(type); };
        RunSummaryEvent event;
        event.GameID = _lastGameIdInSession;
        event.Score = stats.Score();
        // Boards activated by a mystery powerup are taken off the total, as they have a field of
        // their own below: 5 activations with 2 from mystery powerups are reported as 3 used.
        int32_t hoverboards =
            ToInt16(stats.GetPowerupActivationCountLastRun(UpgradeType::hoverboard) - mystery(UpgradeType::hoverboard));
        // If the mystery count is the larger, say 3 against 1 activation, the result is -2; the
        // log gets that figure and the event gets 0.
        if (hoverboards < 0) {
            Log::Analytics().LogErrorFormat("Computed consumed hoverboard counts as {0}. Report 0.", hoverboards);
            hoverboards = 0;
        }
        event.HoverboardsUsed = hoverboards;
        event.HeadStartsUsed = ToInt16(stats.GetPowerupActivationCountLastRun(UpgradeType::headstart2000));
        event.ScoreMultiplierCollected = stats.DoubleMultiplierPickupsCollectedRun();
        event.ScoreMultiplierSpawned = spawned(PickupType::MultiplierScore2x);
        event.ScoreBoosterUsed = ToInt16(stats.ScoreBoosterTierRun());
        event.CoinsCollected = stats.CoinsCollectedRun();
        event.CoinsCollectedRaw = stats.CoinsCollectedRawRun();
        event.CoinsSpawned = stats.CoinsSpawnedRun();
        event.CoinMagnetsCollected = stats.CoinMagnetPickupsCollectedRun();
        event.CoinMagnetsSpawned = spawned(PickupType::CoinMagnet);
        event.JetpacksCollected = stats.JetpackPickupsCollectedRun();
        event.JetpacksSpawned = spawned(PickupType::JetPack);
        event.SuperSneakersCollected = stats.SuperSneakerPickupsCollectedRun();
        event.SuperSneakersSpawned = spawned(PickupType::SuperSneakers);
        event.MysteryBoxesCollected = stats.MysteryBoxPickupsCollectedRun();
        event.MysteryBoxesSpawned = spawned(PickupType::MysteryBox);
        event.SuperMysteryBoxesCollected = stats.SuperMysteryBoxPickupsCollectedRun();
        event.SuperMysteryBoxesSpawned = spawned(PickupType::SuperMysteryBox);
        event.KeysCollected = stats.KeyPickupsCollectedRun();
        event.KeysSpawned = spawned(PickupType::Key);
        event.DailyLettersCollected = stats.DailyLetterPickupsCollectedRun();
        event.DailyLettersSpawned = spawned(PickupType::LetterHuntDaily);
        event.CharacterLettersCollected = stats.CharacterLetterPickupsCollectedRun();
        event.CharacterLettersSpawned = spawned(PickupType::LetterHuntCharacter);
        event.TokensCollected = stats.HuntTokensCollectedRun();
        event.TokensSpawned = spawned(PickupType::TokenHunt);
        event.PogoSticksCollected = stats.PogoStickPickupsCollectedRun();
        event.PogoSticksSpawned = spawned(PickupType::PogoStick);
        event.MysteryPowerupsSpawned = spawned(PickupType::MysteryPowerup);
        event.MysteryPowerupHoverboardsCollected = mystery(UpgradeType::hoverboard);
        event.MysteryPowerupDoubleCoinsCollected = mystery(UpgradeType::doubleCoinsMysteryPowerup);
        event.MysteryPowerupDoubleJumpsCollected = mystery(UpgradeType::doubleJump);
        event.MysteryPowerupPlusMultipliersCollected = mystery(UpgradeType::plusMultiplier);
        event.NumberOfStumbles = stats.StumblesRun();
        event.Framerate = _performanceProvider ? RoundToEven(_performanceProvider->AverageInGameFramerate()) : 0;
        _gate.PostEvent(event);
    });
}

void AnalyticsRunEvents::OnGameEnded() {
    // A game left from the pause screen ends without a death: its summary goes now.
    if (_isRunInProgress) {
        LogRunSummary();
        _isRunInProgress = false;
    }
    // Game numbers start at 0, so the last one plus 1 is the count of games in this session:
    // number 2 means 3 games.
    _gate.FlushIfNeeded(_lastGameIdInSession + 1);
}

void AnalyticsRunEvents::OnMissionComplete(int32_t missionIndex) {
    AnalyticsEventGate::Guarded("Exception in MissionManager_OnMissionComplete: {1}", [&] {
        // The index counts from 0 and the event from 1, so index 0 is reported as mission 1. A
        // purchase id of -1 means that no skip was recorded for it.
        _gate.PostEvent(MissionCompletedEvent(AnalyticsHelper::GetVarnokAnalyticsMissionSetString(),
                                              ToInt16(missionIndex + 1), _cachedMissionSkipPurchaseId));
    });
    // An id belongs to one completion; if kept, the next mission would be reported with it too.
    _cachedMissionSkipPurchaseId = -1;
}

void AnalyticsRunEvents::OnMissionSkipped(bool skippedWithVideo, int32_t missionIndex) {
    // A skip paid with keys is reported as that purchase.
    if (!skippedWithVideo) return;
    std::optional<std::string> sourceMeta;
    if (const UIScreenController* controller = UIScreenController::Instance()) {
        const std::string top = controller->GetTopScreenName();
        if (top == "ChallengesScreen")
            sourceMeta = "VideoAdPrizeChallenges";
        else if (top == "PauseUI")
            sourceMeta = "VideoAdPrizePause";
    }
    // One id goes into both the item event and the mission's completion event, which is what ties
    // the two together.
    const int64_t instanceId = OrvaneRandom::DateTimeTicksRandomOffset();
    OrvaneItemAddedEvent event(Info::ObtainableItemSource::RewardedVideo, -1, sourceMeta,
                               ItemInfo::GetSkipMissionItemTitleId(missionIndex), InAppItemModel::ItemType::SkipMission,
                               -1, 1, instanceId);
    // OnMissionComplete reads this id and then clears it, so a skip has to be handled before the
    // completion of the same mission for the id to appear there.
    _cachedMissionSkipPurchaseId = instanceId;
    _gate.PostEvent(event);
}

} // namespace VARNOK::Components::Analytics::Integration
