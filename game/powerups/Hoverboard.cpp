/*
 * Runs a hoverboard ride as one coroutine: it mounts the player's own or a lent board, switches on
 * the abilities of the board's applied sets, waits for the timer or a stop signal, and then plays
 * one of three endings. Setup turns each ability into a flag plus its side effects, and
 * ResetBoardAndAbilitys undoes them by reading the same flags. Pause and Resume use that pair to
 * take the board off and put it back in mid-ride. After an expiry or a crash the cooldown flag
 * refuses new rides until it is cleared, as HardReset does.
 */
#include "game/powerups/Hoverboard.h"

#include "engine/loop/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "foundation/components/TimeScaleManager.h"
#include "game/character/Character.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunInventory.h"
#include "game/hooks/RunMissions.h"
#include "game/hooks/RunTrack.h"
#include "game/powerups/LongMagnet.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/SaturatingMath.h"

#include <algorithm>

using Info::Boards;
using VARNOK::Orvane::Game;

namespace {

IRunPresentation* Presentation() {
    return RunPresentation::instance();
}

} // namespace

void Hoverboard::Awake() {
    TakeInstance(this);
    // A ride's abilities fit from the first ride on.
    m_abilities.reserve(kSetsThatApply);
    longMagnet = engine::Ref<LongMagnet>(GetComponent<LongMagnet>());
}

void Hoverboard::OnDestroy() {
    ReleaseInstance(this);
}

// Binds the root once directly and again after each model rebuild, since the attach point is
// looked up through the presentation and the stored root would otherwise still be the old one.
void Hoverboard::intialize() {
    if (Game* game = Game::Instance())
        m_modelRecreated = game->OnCharacterModelRecreated.Subscribe([this] { BindRoot(); });
    character = engine::Ref<Character>(Character::Instance());
    longMagnet = engine::Ref<LongMagnet>(GetComponent<LongMagnet>());
    // The runner's scripted hop ends the long magnet's pull when its dust goes off.
    if (Character* runner = character.get())
        m_dustOver = runner->OnDustDelayOver.Subscribe([this] {
            if (LongMagnet* magnet = longMagnet.get()) magnet->Deactivate();
        });
    BindRoot();
}

Character* Hoverboard::Runner() {
    if (!character) character = engine::Ref<Character>(Character::Instance());
    return character.get();
}

void Hoverboard::BindRoot() {
    IRunPresentation* presentation = Presentation();
    engine::Transform* attach = presentation ? presentation->HoverboardAttachPoint() : nullptr;
    // Without an attach point the reference is empty, and SetRootVisible then does nothing.
    hoverboardRoot = engine::Ref<engine::GameObject>(attach ? attach->gameObject() : nullptr);
}

void Hoverboard::HardReset() {
    m_isActive = false;
    _isInCooldown = false;
    // Begin ends at once while this is false, so no ride starts before the tutorial is completed.
    _isAllowed = OnboardingSave::isTutorialCompleted();
    _isARewardFromMysteryPowerup = false;
    _currentRandomBoard = Boards::BoardId::normal;
}

void Hoverboard::PlayCrashSound() {
    if (IRunAudio* audio = RunAudio::instance()) audio->PlaySound(CrashSound);
}

// Answers from the flags of the board now mounted, so it turns false during a pause. Vanity and
// None have no flag and give false even when the board's ability list holds them.
bool Hoverboard::HasAbility(BoardAbility ability) const {
    switch (ability) {
    case BoardAbility::Jumper:
        return isJumper;
    case BoardAbility::Lowrider:
        return isLowrider;
    case BoardAbility::HighSpeed:
        return isHighSpeedBoard;
    case BoardAbility::Speed:
        return isSpeedBoard;
    case BoardAbility::DoubleJump:
        return isDoubleJump;
    case BoardAbility::Glider:
        return isGlider;
    case BoardAbility::Teleport:
        return isTeleporter;
    case BoardAbility::None:
    case BoardAbility::Vanity:
        return false;
    }
    return false;
}

void Hoverboard::SetRootVisible(bool visible) {
    if (engine::GameObject* root = hoverboardRoot.get()) root->SetActive(visible);
}

void Hoverboard::SetCrashParticlesShown(bool shown, bool play) {
    const Character* runner = Runner();
    engine::ParticleSystem* particles = runner ? runner->HoverboardCrashParticleSystem.get() : nullptr;
    if (!particles) return;
    particles->gameObject()->SetActive(shown);
    if (play) particles->Play();
}

IHoverboardBundle* Hoverboard::MountBoard(bool lent) {
    IRunPresentation* presentation = Presentation();
    if (!presentation) return nullptr;
    if (!lent) return presentation->AddEquippedHoverboard();
    IHoverboardBundle* bundle = presentation->AddRandomHoverboard();
    // No board may be lent (the player owns only the selected one): the lent ride
    // goes on the player's own board, still lent.
    if (!bundle) bundle = presentation->AddEquippedHoverboard();
    return bundle;
}

void Hoverboard::ShowLentBoardMessage(Boards::BoardId board) const {
    IRunInterface* ui = RunInterface::instance();
    if (!ui) return;
    const std::string name = Localization::Localized(Boards::boardData().at(board).name);
    const std::string text = Localization::Localized("MYSTERY_POWERUP_RANDOM_HOVERBOARD_TEXT");
    ui->ShowMessage(name + " " + text, true);
}

ModifierRoutine Hoverboard::Begin() {
    // Tested before anything is counted or used up, so a refused ride costs the player no board.
    if (!_isAllowed || _isInCooldown) co_return;
    SetRootVisible(true);
    OnboardingSave::SetNumberOfHoverboardsUsed(SaturatingAdd(OnboardingSave::numberOfHoverboardsUsed(), 1));
    const bool lent = _isARewardFromMysteryPowerup;
    IHoverboardBundle* bundle = nullptr;
    if (lent) {
        // A lent board may arrive during a ride, so whatever is mounted is removed and its
        // abilities undone first. A lent ride also takes nothing from the inventory.
        ResetBoardAndAbilitys();
        bundle = MountBoard(true);
        // The lent board is remembered because Resume must mount this same one again, not draw
        // another.
        _currentRandomBoard = bundle ? bundle->boardId() : PlayerSave::currentBoardId();
        ShowLentBoardMessage(_currentRandomBoard);
    } else {
        InventorySave::Use(UpgradeType::hoverboard);
        bundle = MountBoard(false);
    }
    SetupAbilitiesAndVisuals(bundle);
    if (IRunMissions* missions = RunMissions::instance()) missions->ReportHoverBoard();
    _powerup = TriggerPowerup(UpgradeType::hoverboard, TriggeredByMysteryPowerup());
    _paused = false;
    if (Character* runner = Runner(); runner && runner->IsStumbling()) runner->StopStumble();
    m_isActive = true;
    if (IRunAudio* audio = RunAudio::instance()) audio->PlaySound(StartSound);
    if (IRunPresentation* presentation = Presentation()) presentation->PlayPowerUpPickupEffect();
    stop = StopSignal::DONT_STOP;

    // After the loop, stop tells the endings apart. Still DONT_STOP means the time ran out,
    // STOP_NO_ENDING ends without sound, event or cooldown, and any other signal is handled as a
    // crash.
    while (TimeLeftAbove(0) && stop == StopSignal::DONT_STOP)
        co_yield {};

    // The ride is marked as over and its abilities are undone before the ending events go out, so
    // listeners that ask HasAbility already get false.
    m_isActive = false;
    ResetBoardAndAbilitys();
    if (stop == StopSignal::DONT_STOP) {
        if (IRunMissions* missions = RunMissions::instance()) missions->ReportHoverBoardExpire();
        if (IRunAudio* audio = RunAudio::instance()) audio->PlaySound(powerDownSound);
        _isInCooldown = true;
        OnEndHoverboard.Invoke();
        // A runner in the air goes on with the jump, one on the ground with the run.
        const Character* runner = Runner();
        if (runner && (runner->IsFalling() || runner->IsJumping()))
            OnJump.Invoke();
        else
            OnRun.Invoke();
        co_return;
    }
    if (stop == StopSignal::STOP_NO_ENDING) co_return;

    // A crash: the board is gone, the run goes on.
    _isInCooldown = true;
    SetCrashParticlesShown(true, true);
    PlayCrashSound();
    OnEndHoverboard.Invoke();
    OnJump.Invoke();
    // Counts down frame by frame instead of blocking: a wait of 0.5 at 0.1 per frame yields about
    // five times.
    for (float wait = WaitForParticlesDelay; wait > 0;) {
        wait -= engine::Time::deltaTime();
        co_yield {};
    }
    Game* game = Game::Instance();
    Character* runner = Runner();
    // Scales both the cleared stretch and the distance counted below: at half speed each is half
    // as long. Without a game the full lengths apply.
    const float normalizedSpeed = game ? game->CurrentSpeedNormalized() : 1.0f;
    if (IRunTrack* track = RunTrack::instance(); track && runner)
        track->HideLogic(runner->GamePosition().z, RemoveObstaclesDistance * normalizedSpeed);
    if (runner) {
        // Comes after the obstacles ahead are hidden, so the revived runner does not meet the one
        // it just hit.
        runner->Revive();
        if (runner->IsRolling()) runner->EndRoll();
    }
    // Measures distance, not time: at speed 100 and a frame of 0.02 seconds, each pass takes 2 off
    // what is left. The crash particles stay shown until it is used up.
    for (float left = slowMotionDistance * normalizedSpeed; left > 0;) {
        left -= (game ? game->CurrentLevelSpeed() : 0.0f) * engine::Time::deltaTime();
        _currentRandomBoard = Boards::BoardId::normal;
        co_yield {};
    }
    SetCrashParticlesShown(false, false);
}

Hoverboard::AppliedSets Hoverboard::SetsApplied(const IHoverboardBundle& bundle) {
    const std::vector<IHoverboardBundle::CustomSet>& sets = bundle.customSets();
    const Boards::BoardId selected = PlayerSave::currentBoardId();
    const IRunInventory* inventory = RunInventory::instance();
    const bool themed[2] = {inventory && inventory->IsCustomSetEquippedForBoard(selected, 0),
                            inventory && inventory->IsCustomSetEquippedForBoard(selected, 1)};
    // Set numbers start at 1 here because set 0 is the default, while themed starts at 0. A set
    // the bundle does not have cannot hide the default.
    auto hidesDefault = [&](int32_t set) {
        return themed[set - 1] && static_cast<size_t>(set) < sets.size() && !sets[set].useDefaultmodel;
    };
    // All entries start false, and those past the bundle's last set stay so. With three sets and
    // only the first custom one equipped, the result is false, true, false if that set brings its
    // own model, and true, true, false if it uses the default model. themed has two entries, so
    // kSetsThatApply must not exceed three.
    AppliedSets applied{};
    const int32_t count = std::min(static_cast<int32_t>(sets.size()), kSetsThatApply);
    for (int32_t i = 0; i < count; ++i)
        applied[static_cast<size_t>(i)] = i == 0 ? !hidesDefault(1) && !hidesDefault(2) : themed[i - 1];
    return applied;
}

void Hoverboard::SetupAbilitiesAndVisuals(IHoverboardBundle* bundle) {
    // Cleared before the null check, so a failed mount leaves no abilities of the previous board
    // in the list.
    m_abilities.clear();
    if (!bundle) return;
    const AppliedSets applied = SetsApplied(*bundle);
    const std::vector<IHoverboardBundle::CustomSet>& sets = bundle->customSets();
    for (int32_t i = 0; i < kSetsThatApply; ++i) {
        // This check also guards the index below, since an applied entry is true only for a set
        // the bundle has.
        if (!applied[static_cast<size_t>(i)]) continue;
        const IHoverboardBundle::CustomSet& set = sets[static_cast<size_t>(i)];
        m_abilities.push_back(set.ability);
        if (set.hasBaseModel) {
            bundle->AddCustomBaseModel(i);
            bundle->SetOwnModelVisible(false);
        }
        bundle->AddCustomSetModelAndEffect(i, true);
        ApplyAbility(set, *bundle);
    }
    OnSwitchToHoverboard.Invoke(*bundle, m_abilities);
}

// Whatever is switched on here must be undone in ResetBoardAndAbilitys under the same flag; a new
// ability needs both halves. Several sets can apply, so one ride may raise more than one flag.
void Hoverboard::ApplyAbility(const IHoverboardBundle::CustomSet& set, IHoverboardBundle& bundle) {
    Game* game = Game::Instance();
    switch (set.ability) {
    case BoardAbility::Jumper:
        isJumper = true;
        if (set.useSuperSneakers)
            if (IRunPresentation* presentation = Presentation()) presentation->SetSuperSneakerMeshVisible(true);
        if (LongMagnet* magnet = longMagnet.get()) magnet->Activate();
        bundle.InitializeThruster(IHoverboardBundle::JumpStyle::Super);
        break;
    case BoardAbility::Lowrider:
        isLowrider = true;
        // The board enters itself as the key, and the reset removes the same key, so squeezes
        // entered by others are left alone.
        if (Character* runner = Runner()) runner->SqueezeCollider().Add(this);
        break;
    case BoardAbility::HighSpeed:
        // Sent before the flag is set, so a listener asking HasAbility at this moment still gets
        // false.
        OnSpeedStart.Invoke();
        isHighSpeedBoard = true;
        if (game) game->ActivateHighSpeed(Game::SpeedBoostType::High);
        break;
    case BoardAbility::Speed:
        OnSpeedStart.Invoke();
        isSpeedBoard = true;
        if (game) game->ActivateHighSpeed(Game::SpeedBoostType::Normal);
        break;
    case BoardAbility::Glider:
        isGlider = true;
        if (LongMagnet* magnet = longMagnet.get()) magnet->Activate();
        bundle.AddGliderAnimationEvents();
        break;
    case BoardAbility::Teleport:
        isTeleporter = true;
        break;
    case BoardAbility::DoubleJump:
        isDoubleJump = true;
        bundle.InitializeThruster(IHoverboardBundle::JumpStyle::Double);
        break;
    case BoardAbility::Vanity:
    case BoardAbility::None:
        break;
    }
}

void Hoverboard::SwitchLongMagnetOffUnlessNeeded() {
    if (LongMagnet* magnet = longMagnet.get(); magnet && !magnet->ShouldBeActive()) magnet->Deactivate();
}

// May be called repeatedly: each flagged ability is undone only if its flag is up, and the flag is
// then cleared. The speed events are therefore not sent a second time when a ride ends after a
// pause.
void Hoverboard::ResetBoardAndAbilitys() {
    if (IRunPresentation* presentation = Presentation()) presentation->RemoveCurrentHoverboard();
    if (isJumper) {
        SwitchLongMagnetOffUnlessNeeded();
        SuperSneakers* sneakers = SuperSneakers::Instance();
        // The jumper board can share the sneaker mesh with the sneakers power-up. If that is
        // active it is resumed, if its record is paused the mesh is left alone, and only otherwise
        // is the mesh hidden.
        if (sneakers && sneakers->isActive()) {
            sneakers->Resume();
        } else {
            const ActivePowerup* record = sneakers ? sneakers->Powerup().get() : nullptr;
            if (!(record && record->Paused))
                if (IRunPresentation* presentation = Presentation()) presentation->SetSuperSneakerMeshVisible(false);
        }
        isJumper = false;
    }
    if (isLowrider) {
        if (Character* runner = Runner()) runner->SqueezeCollider().Remove(this);
        isLowrider = false;
    }
    Game* game = Game::Instance();
    if (isHighSpeedBoard) {
        OnSpeedEnd.Invoke();
        if (game) game->DeactivateHighSpeed();
        isHighSpeedBoard = false;
    }
    if (isSpeedBoard) {
        OnSpeedEnd.Invoke();
        if (game) game->DeactivateHighSpeed();
        isSpeedBoard = false;
    }
    if (isGlider) {
        isGlider = false;
        SwitchLongMagnetOffUnlessNeeded();
    }
    isTeleporter = false;
    isDoubleJump = false;
}

void Hoverboard::Pause() {
    CharacterModifier::Pause();
    ResetBoardAndAbilitys();
    // The reset above has already lowered the speed flags, so this check goes by the selected
    // board's id.
    const Boards::BoardId selected = PlayerSave::currentBoardId();
    if (selected == Boards::BoardId::speedboard || selected == Boards::BoardId::hotrod)
        if (Game* game = Game::Instance()) game->DeactivateHighSpeed();
}

void Hoverboard::Resume() {
    CharacterModifier::Resume();
    // With no time left the board stays off, and the waiting loop in Begin finishes the ride.
    if (!TimeLeftAbove(0)) return;
    IRunPresentation* presentation = Presentation();
    IHoverboardBundle* bundle = nullptr;
    if (presentation)
        bundle = _isARewardFromMysteryPowerup ? presentation->AddHoverboard(_currentRandomBoard)
                                              : presentation->AddEquippedHoverboard();
    // Runs the full setup again, so the flags and the ability list are rebuilt and
    // OnSwitchToHoverboard is sent once more.
    SetupAbilitiesAndVisuals(bundle);
}

// Puts the runner's controller and trigger, the time scale and the crash particles back to their
// normal state, also when the coroutine was left in the middle of its crash ending.
void Hoverboard::Reset() {
    CharacterModifier::Reset();
    if (Character* runner = Runner()) {
        if (engine::CharacterController* controller = runner->CharacterController()) controller->SetEnabled(true);
        if (engine::CapsuleCollider* trigger = runner->CharacterTrigger.get()) trigger->SetEnabled(true);
    }
    SetRootVisible(false);
    m_isActive = false;
    if (auto* timeScale = VARNOK::Common::Managers::TimeScaleManager::Instance())
        timeScale->SetTimeScale(timeScale->TimeScaleInGameDefault());
    SetCrashParticlesShown(false, false);
}
