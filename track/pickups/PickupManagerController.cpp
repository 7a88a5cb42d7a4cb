/*
 * Turns collected pickups into rewards and keeps the event pickups in step with the live events.
 * Collection events from the pickup manager go through one switch that pays out by pickup type.
 * Each refresh first adds pickers for pickups that are already enabled, then writes new enabled
 * states into the manager's own data. Setup has to come before the first refresh, since a refresh
 * overwrites the state by which setup recognises the pickups it is to manage. The game and the
 * hooks may be absent, and a step that needs an absent one is skipped.
 */
#include "track/pickups/PickupManagerController.h"

#include "engine/loop/Routine.h"
#include "engine/rendering/ParticleSystem.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/character/Character.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunRewards.h"
#include "game/hooks/RunStats.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/MysteryPowerup.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "track/hooks/PickupLiveEvents.h"
#include "track/pickups/DailyLetterPickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"

#include <boost/describe/enum_to_string.hpp>

#include <stdexcept>
#include <string>

using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using VARNOK::Orvane::Game;
using Special = IPickupLiveEvents::SpecialEvent;

namespace {

// The event pickups in the order their refreshes run.
constexpr PickupType kRefreshOrder[] = {PickupType::LetterHuntDaily, PickupType::LetterHuntCharacter,
                                        PickupType::MysteryPowerup, PickupType::SuperMysteryBox, PickupType::TokenHunt};

struct EventPicker {
    PickupType pickup;
    PickerType picker;
};
// The order in which their pickers join.
constexpr EventPicker kPickerOrder[] = {
    {PickupType::LetterHuntDaily, PickerType::LetterHuntDaily},
    {PickupType::TokenHunt, PickerType::TokenHunt},
    {PickupType::SuperMysteryBox, PickerType::SuperMysteryBox},
    {PickupType::MysteryPowerup, PickerType::MysteryPowerUp},
    {PickupType::LetterHuntCharacter, PickerType::LetterHuntCharacter},
};

// Every picker type in kPickerOrder needs a case here: one that falls to the default counts as
// absent, so AddAnyEventSpecificPickers would add another picker of it on each refresh while its
// pickup is enabled.
bool HasPickerOfClass(PickerCollection& pickers, PickerType type) {
    switch (type) {
    case PickerType::LetterHuntDaily:
        return pickers.HasPickerOfType<LetterHuntDailyPicker>();
    case PickerType::TokenHunt:
        return pickers.HasPickerOfType<TokenHuntPicker>();
    case PickerType::SuperMysteryBox:
        return pickers.HasPickerOfType<SuperMysteryBoxPicker>();
    case PickerType::MysteryPowerUp:
        return pickers.HasPickerOfType<MysteryPowerupPicker>();
    case PickerType::LetterHuntCharacter:
        return pickers.HasPickerOfType<LetterHuntCharacterPicker>();
    default:
        return false;
    }
}

// Does nothing for a null modifier or without a game instance, so callers can pass on what they
// looked up unchecked.
void AddModifier(CharacterModifier* modifier) {
    Game* game = Game::IsInstantiated() ? Game::Instance() : nullptr;
    CharacterModifierCollection* modifiers = game ? game->Modifiers() : nullptr;
    if (modifiers && modifier) modifiers->Add(*modifier);
}

void AddReward(CelebrationRewardOrigin origin) {
    if (IRunRewards* rewards = RunRewards::instance()) rewards->AddRewardToUnlock(origin);
}

} // namespace

PickupManagerController::PickupManagerController(PickupManager& pickupManager) : _pickupManager(&pickupManager) {
    m_pickerRemoved = pickupManager.OnPickerRemoved.Subscribe(
        [this](const PickerRemovedEventArgs& args) { PickupManager_OnPickerRemoved(args); });
    m_collected = pickupManager.OnPickupCollected.Subscribe(
        [this](const PickupManager::PickupEventArgs& args) { PickupManager_OnPickupCollected(args); });
    SetupEventSpecificPickups();
    // The first refresh finds these pickups still SetProgrammatically, so it adds no pickers for
    // them and only sets their states; their pickers can join from the next Update on.
    RefreshEventSpecificPickups();
}

PickupManagerController::~PickupManagerController() {
    Destroy();
}

// The handlers capture this controller, so both connections have to go before it does. A second
// call, as from the destructor after an explicit Destroy, only replaces empty connections.
void PickupManagerController::Destroy() {
    m_collected = Connection{};
    m_pickerRemoved = Connection{};
}

// Running this again after a refresh would empty the list: the managed pickups then read Enabled
// or NotEnabled, no longer match, and their states would freeze.
void PickupManagerController::SetupEventSpecificPickups() {
    _refreshEventSpecificPickups.clear();
    PickupManager* manager = _pickupManager.get();
    if (!manager) return;
    for (PickupType type : kRefreshOrder) {
        const PickupData* data = manager->GetPickupDataForPickupType(type);
        if (data && data->_pickupEnabledState == PickupEnabledState::SetProgrammatically)
            _refreshEventSpecificPickups.push_back(type);
    }
}

void PickupManagerController::AddAnyEventSpecificPickers() {
    PickupManager* manager = _pickupManager.get();
    if (!manager) return;
    for (const EventPicker& entry : kPickerOrder) {
        const PickupData* data = manager->GetPickupDataForPickupType(entry.pickup);
        // A pickup must be Enabled outright, while for the picker below anything but NotEnabled
        // will do, so an event picker authored SetProgrammatically can join.
        if (!data || data->_pickupEnabledState != PickupEnabledState::Enabled) continue;
        // Refreshes come every frame, so this check is what keeps an event from gaining a further
        // picker each time.
        if (HasPickerOfClass(manager->Pickers(), entry.picker)) continue;
        const PickerData* picker = manager->GetPickerDataForPickerType(entry.picker);
        if (!picker || picker->_pickerEnabledState == PickerEnabledState::NotEnabled) continue;
        manager->Pickers().Add(CreatePicker(entry.picker));
    }
}

bool PickupManagerController::IsCharacterNameEventActive() {
    const IPickupLiveEvents* events = PickupLiveEvents::instance();
    return events && events->IsSpecialEventActive(Special::CharacterName);
}

bool PickupManagerController::IsCharacterLetterPickupSpawnable() {
    if (Globals::DEBUG_FORCE_EVENT_LETTER_HUNT_CHARACTER) return true;
    const IPickupLiveEvents* events = PickupLiveEvents::instance();
    // The active check is false when there is no live-events hook, so the short circuit keeps the
    // null pointer from being used; the order of the two operands matters.
    return IsCharacterNameEventActive() && events->CharacterNameEventShouldSpawnLetters();
}

void PickupManagerController::Refresh(PickupType type, bool enabled) {
    PickupManager* manager = _pickupManager.get();
    if (PickupData* data = manager ? manager->GetPickupDataForPickupType(type) : nullptr)
        data->_pickupEnabledState = enabled ? PickupEnabledState::Enabled : PickupEnabledState::NotEnabled;
}

void PickupManagerController::RefreshEventSpecificPickups() {
    // Runs before the states are rewritten, so it acts on those of the previous refresh: a pickup
    // switched on in frame 10 gets its picker in frame 11.
    AddAnyEventSpecificPickers();
    const IPickupLiveEvents* events = PickupLiveEvents::instance();
    for (PickupType type : _refreshEventSpecificPickups) {
        switch (type) {
        case PickupType::SuperMysteryBox:
            Refresh(type, Globals::DEBUG_FORCE_EVENT_SUPER_MYSTERY_BOX ||
                              (events && events->IsSpecialEventActive(Special::SuperMysteryBox)));
            break;
        case PickupType::MysteryPowerup:
            Refresh(type, Globals::DEBUG_FORCE_EVENT_MYSTERY_POWERUP ||
                              (events && events->IsSpecialEventActive(Special::MysteryPowerup)));
            break;
        case PickupType::TokenHunt:
            Refresh(type, events && events->IsAnyWeeklyHuntPeriodActive());
            break;
        case PickupType::LetterHuntDaily: {
            // The two flags force their halves separately: with only the active flag set, the
            // pickup still goes off once the live events report no time left.
            const bool active = Globals::DEBUG_USE_ENABLE_PLAYER_INFO___IS_ACTIVE_DAILY_LETTER_EVENT ||
                                (events && events->IsActiveDailyLetterEvent());
            const bool timeLeft = Globals::DEBUG_USE_ENABLE_PLAYER_INFO___HAS_DAILY_WORD_TIME_LEFT ||
                                  (events && events->DailyWordHasTimeLeft());
            Refresh(type, active && timeLeft);
            break;
        }
        case PickupType::LetterHuntCharacter:
            Refresh(type, Globals::DEBUG_FORCE_EVENT_LETTER_HUNT_CHARACTER ||
                              (IsCharacterNameEventActive() && IsCharacterLetterPickupSpawnable()));
            break;
        // Not reached while each type in kRefreshOrder has a case above; a type added there
        // without one would stay SetProgrammatically and get no picker.
        default:
            break;
        }
    }
}

// Static, so the wait holds no pointer to the controller and can outlast it. The letter is
// reported before the wait and UpdateLetter follows two seconds later, so this routine passes on
// the letter as it stood at the pickup.
engine::Routine PickupManagerController::RewardDailyLetterCoroutine() {
    if (IRunStats* stats = RunStats::instance()) stats->AddScoreForPickup(UpgradeType::letters);
    if (IPickupLiveEvents* events = PickupLiveEvents::instance())
        events->PickedUpDailyLetter(DailyLetterPickupManager::Instance()->Letter());
    if (IRunStats* stats = RunStats::instance()) stats->DailyLetterPickupsCollectedIncrement();
    co_yield engine::WaitForSeconds{kDailyLetterRefreshDelay};
    DailyLetterPickupManager::Instance()->UpdateLetter();
}

void PickupManagerController::PickupManager_OnPickupCollected(const PickupManager::PickupEventArgs& args) {
    Game* game = Game::IsInstantiated() ? Game::Instance() : nullptr;
    // The death check applies only when a game exists; without one the pickup still goes through
    // the switch, and a key is still added to the save.
    if (!args.Data || (game && (game->isInStumbleDeathSequence() || game->isDead))) return;
    IRunStats* stats = RunStats::instance();
    IPickupLiveEvents* events = PickupLiveEvents::instance();
    CharacterModifierCollection* modifiers = game ? game->Modifiers() : nullptr;
    switch (args.Data->_pickupType) {
    case PickupType::Key:
        InventorySave::IncreaseKeys(1, "InRun");
        if (stats) {
            stats->KeyPickupsCollectedIncrement();
            stats->AddScoreForPickup(UpgradeType::saveMeToken);
            stats->KeysCollectedStatIncrement();
        }
        break;
    case PickupType::CoinMagnet:
        AddModifier(CoinMagnet::Instance());
        if (stats) stats->CoinMagnetPickupsCollectedIncrement();
        break;
    case PickupType::SuperSneakers:
        AddModifier(modifiers ? modifiers->SuperSneakes() : nullptr);
        if (stats) stats->SuperSneakerPickupsCollectedIncrement();
        break;
    case PickupType::JetPack:
        if (game) game->PickupJetpack();
        break;
    case PickupType::MysteryBox:
        if (stats) stats->MysteryBoxPickupsCollectedIncrement();
        AddReward(CelebrationRewardOrigin::MysteryBox);
        if (stats) stats->AddScoreForPickup(UpgradeType::mysterybox);
        break;
    case PickupType::MultiplierScore2x:
        AddModifier(modifiers ? modifiers->DoubleScoreMultiplier() : nullptr);
        if (stats) stats->DoubleMultiplierPickupsCollectedIncrement();
        break;
    case PickupType::MysteryPowerup:
        // A null draw pays nothing. The mystery flag is set before the modifier is added, so that
        // it is already in place when the collection receives the modifier.
        if (CharacterModifier* drawn = MysteryPowerup::GetRandomModifier()) {
            drawn->SetTriggeredByMysteryPowerup(true);
            AddModifier(drawn);
            const Character* runner = game ? game->Character() : nullptr;
            if (dynamic_cast<Hoverboard*>(drawn) && runner)
                if (engine::ParticleSystem* particles = runner->MysteryPowerupParticleSystem.get()) particles->Play();
        }
        break;
    case PickupType::LetterHuntCharacter:
        // The live events are given the pickup's visual object itself, so the spot must still hold
        // it when the collection is reported; with none, no letter is rewarded.
        if (engine::Transform* visuals = args.SpawnPoint ? args.SpawnPoint->SpawnedPickupIcon() : nullptr;
            visuals && events)
            events->RewardCharacterLetter(*visuals->gameObject());
        break;
    case PickupType::SuperMysteryBox:
        AddReward(CelebrationRewardOrigin::SuperMysteryBox);
        if (stats) stats->SuperMysteryBoxPickupsCollectedIncrement();
        break;
    case PickupType::TokenHunt:
        if (stats) stats->HuntTokensCollectedIncrement();
        if (events) events->WeeklyHuntItemPickedUp();
        if (IRunPresentation* presentation = RunPresentation::instance()) presentation->PickedUpHuntToken();
        break;
    case PickupType::LetterHuntDaily:
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(RewardDailyLetterCoroutine());
        break;
    case PickupType::PogoStick:
        if (game) game->PickupPogostick();
        break;
    default:
        // A new pickup type needs a case above, or collecting one ends here.
        VARNOK::Common::Exceptions::SwitchDefaultException::Throw(args.Data->_pickupType);
    }
}

void PickupManagerController::PickupManager_OnPickerRemoved(const PickerRemovedEventArgs& args) {
    // Removing a picker that is neither an XTestPicker nor derived from it throws, so a further
    // class that may leave the collection needs its own case first.
    if (!args.Picker || dynamic_cast<XTestPicker*>(args.Picker)) return;
    throw std::logic_error(std::string("Type not yet expected. Add a case for ") + args.Picker->ClassName());
}
