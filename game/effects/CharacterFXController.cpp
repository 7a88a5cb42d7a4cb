/*
 * Answers the runner's stumbles, landings and critical hits with pooled effects parented to this
 * object. Awake subscribes to the runner's events; a handler spawns an instance and starts a
 * routine on the shared runner that gives it back to its pool. Those routines poll the game and
 * the runner each frame, because an effect may have to end early when the run, the roll or the
 * ride on a train ends. Only the stars are remembered between events, as an instance and a routine
 * handle, so that a new stumble or a critical hit can remove them at once.
 */
#include "game/effects/CharacterFXController.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "foundation/random/pools/PrefabPool.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/character/Character.h"
#include "game/effects/DizzyStarsHeightControl.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

namespace {
// Effects playing at once under the runner: the stars, leaves, dust and sparks, a few deep.
constexpr int32_t kSpawnedRoom = 8;
} // namespace

void CharacterFXController::Awake() {
    _game = engine::Ref<Game>(Game::Instance());
    _hoverboard = engine::Ref<Hoverboard>(Hoverboard::Instance());
    _character = engine::Ref<Character>(Character::Instance());
    // The subscriptions are made only here, so the runner has to exist by the time this object
    // awakes.
    if (Character* runner = _character.get()) {
        m_stumble = runner->OnStumble.Subscribe([this](StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v,
                                                       const std::string&, bool) { OnStumble(type, h, v); });
        m_landing = runner->OnLanding.Subscribe([this](Character& c) { OnLanding(c); });
        m_criticalHit = runner->OnCriticalHit.Subscribe([this](CriticalHitType) { OnCriticalHit(); });
    }
    // Each prefab's pool is set to preload a single instance; prefabs that are unset or have no
    // pool are passed over.
    for (const engine::Ref<engine::GameObject>* prefab :
         {&_dizzyStarsPrefab, &_bushLeavesPrefab, &_jumpRollPrefab, &_grindSparkPrefab})
        if (engine::GameObject* p = prefab->get())
            if (auto* pool = Stowage::GetPrefabPool(p->transform())) pool->preloadAmount = 1;
    // The effects are parented here while they play: room for a few of each at once.
    transform()->ReserveChildren(kSpawnedRoom);
}

void CharacterFXController::OnDestroy() {
    // Only the stars routine has a handle to stop. The others hold a reference to this object and
    // end by themselves once it reads empty.
    if (_dizzyStarsDespawn) CoroutineUtil::StopCoroutine(_dizzyStarsDespawn);
}

bool CharacterFXController::HoverboardActive() const {
    // Falls back to the current instance when the reference taken in Awake is empty.
    const Hoverboard* board = _hoverboard ? _hoverboard.get() : Hoverboard::Instance();
    return board && board->isActive();
}

bool CharacterFXController::InRunningState() const {
    // Exists comes first, so Instance is not asked for when there is no state machine.
    return GameStateMachine::Exists() &&
           GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
}

bool CharacterFXController::InGame() const {
    const Game* game = _game.get();
    return game && game->IsInGame.Value();
}

// A standing train counts at any time, a moving one only while the game is on.
bool CharacterFXController::Grinding(const Character& character, bool inGame) {
    return character.CurrentRunPosition == RunPositions::train ||
           (character.CurrentRunPosition == RunPositions::movingTrain && inGame);
}

// Returns null when the prefab is unset or the pool yields nothing, so callers check before
// starting a routine. Without atOrigin the instance keeps the local position it came with, as the
// stars do.
engine::Transform* CharacterFXController::Spawn(const engine::Ref<engine::GameObject>& prefab, bool atOrigin) {
    engine::GameObject* p = prefab.get();
    engine::Transform* instance = p ? Stowage::Spawn(p->transform()) : nullptr;
    if (!instance) return nullptr;
    instance->SetParent(transform(), false);
    if (atOrigin) instance->SetLocalPosition(engine::Vector3::zero());
    return instance;
}

void CharacterFXController::Despawn(const engine::Ref<engine::Transform>& instance) {
    engine::Transform* t = instance.get();
    const auto* record = t ? Stowage::GetInstanceData(t) : nullptr;
    // The pool's record is checked so that an instance already given back is not despawned twice.
    if (record && record->inUse) Stowage::Despawn(t);
}

void CharacterFXController::OnStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical) {
    if (type == StumbleType::Bush) {
        // No handle is kept for the leaves, so several bursts can play at once, each with its own
        // countdown.
        if (engine::Transform* leaves = Spawn(_bushLeavesPrefab, true))
            CoroutineUtil::StartCoroutine(
                TimedDespawn(engine::Ref<CharacterFXController>(this), leaves, _leavesDuration, true, false));
        return;
    }
    // A hit in the center at middle height shows no stars; every other stumble apart from the bush
    // does.
    if (horizontal == StumbleHorizontalHit::Center && vertical == StumbleVerticalHit::Middle) return;
    SideStumble();
}

void CharacterFXController::ForgetStars() {
    // The countdown is stopped before the stars go back, or it could later despawn the same
    // instance after the pool had handed it out again.
    if (_dizzyStarsDespawn) CoroutineUtil::StopCoroutine(_dizzyStarsDespawn);
    _dizzyStarsDespawn = {};
    Despawn(_dizzyStarsInstance);
    _dizzyStarsInstance.reset();
}

void CharacterFXController::SideStumble() {
    const Game* game = _game.get();
    // No new stars appear once the stumble death sequence has begun.
    if (game && game->isInStumbleDeathSequence()) return;
    // Stars still showing are replaced rather than doubled, which also starts their time afresh.
    if (_dizzyStarsDespawn) ForgetStars();
    engine::Transform* stars = Spawn(_dizzyStarsPrefab, false);
    if (!stars) return;
    _dizzyStarsInstance = stars;
    if (!_dizzyStarsHeightOffsetSet) {
        if (auto* height = stars->gameObject()->GetComponentInChildren<DizzyStarsHeightControl>(true))
            height->SetHeightOffset(_starHeightOffset);
        _dizzyStarsHeightOffsetSet = true;
    }
    _dizzyStarsDespawn = CoroutineUtil::StartCoroutine(
        TimedDespawn(engine::Ref<CharacterFXController>(this), stars, _dizzyDuration, true, true));
}

void CharacterFXController::OnCriticalHit() {
    if (_dizzyStarsDespawn) ForgetStars();
}

void CharacterFXController::OnLanding(Character& character) {
    const bool boardActive = HoverboardActive();
    // Dust needs a roll that lands on the ground without a board. The empty branch below catches
    // every other rolling landing, so sparks are left to landings on a train with a board and no
    // roll.
    if (character.IsRolling() && character.CurrentRunPosition == RunPositions::ground && !boardActive) {
        if (engine::Transform* dust = Spawn(_jumpRollPrefab, true))
            CoroutineUtil::StartCoroutine(RollDespawn(engine::Ref<CharacterFXController>(this), dust));
    } else if (character.IsRolling()) {
    } else if (boardActive && Grinding(character, InGame())) {
        if (engine::Transform* sparks = Spawn(_grindSparkPrefab, true))
            CoroutineUtil::StartCoroutine(SparksDespawn(engine::Ref<CharacterFXController>(this), sparks));
    }
}

// Counts delay down in scaled game time and ends early when the run leaves its running state; the
// two flags add the board and the stumble death as further reasons to end. With a delay of 1 and
// frames of 0.25 seconds it yields four times and despawns on the fifth pass.
engine::Routine CharacterFXController::TimedDespawn(engine::Ref<CharacterFXController> self,
                                                    engine::Ref<engine::Transform> instance, float delay,
                                                    bool keptDuringHoverboard, bool cutShortByDeath) {
    for (;;) {
        const CharacterFXController* fx = self.get();
        if (!fx) co_return;
        const Game* game = fx->_game.get();
        const bool goOn = delay > 0 && (!cutShortByDeath || !(game && game->isInStumbleDeathSequence())) &&
                          fx->InGame() && (keptDuringHoverboard || !fx->HoverboardActive()) && fx->InRunningState();
        if (!goOn) break;
        delay -= engine::Time::deltaTime();
        co_yield {};
    }
    if (CharacterFXController* fx = self.get()) {
        // Whichever effect this served, no stars routine is remembered any more.
        fx->_dizzyStarsDespawn = {};
        if (fx->_dizzyStarsInstance == instance.get()) fx->_dizzyStarsInstance.reset();
    }
    Despawn(instance);
}

// Has no time limit: the dust stays for as long as the roll lasts on the ground, and getting on a
// board or leaving the running state ends it too.
engine::Routine CharacterFXController::RollDespawn(engine::Ref<CharacterFXController> self,
                                                   engine::Ref<engine::Transform> instance) {
    for (;;) {
        const CharacterFXController* fx = self.get();
        const Character* runner = fx ? fx->_character.get() : nullptr;
        if (!runner) co_return;
        if (!(runner->IsRolling() && runner->CurrentRunPosition == RunPositions::ground && fx->InGame() &&
              !fx->HoverboardActive() && fx->InRunningState()))
            break;
        co_yield {};
    }
    // The added delay lets the dust linger after the roll. The despawn needs only the instance, so
    // it still happens if this object is destroyed during the wait.
    if (const CharacterFXController* fx = self.get()) co_yield engine::WaitForSeconds{fx->_jmupRollDespawnAddedDelay};
    Despawn(instance);
}

engine::Routine CharacterFXController::SparksDespawn(engine::Ref<CharacterFXController> self,
                                                     engine::Ref<engine::Transform> instance) {
    for (;;) {
        const CharacterFXController* fx = self.get();
        const Character* runner = fx ? fx->_character.get() : nullptr;
        if (!runner) co_return;
        // Sparks last until the runner leaves the train or starts a roll. Leaving the game ends
        // them on a moving train but not on a standing one, as Grinding draws that line.
        if (!Grinding(*runner, fx->InGame()) || runner->IsRolling()) break;
        co_yield {};
    }
    Despawn(instance);
}
