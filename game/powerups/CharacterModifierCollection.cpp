/*
 * Keeps the list of active power-ups and drives their routines. Add puts a power-up in the list
 * and gives it a fresh routine, Update moves each unpaused routine one step and then removes the
 * finished ones, and a stop request only sets a signal that the routine finds when it is next
 * stepped. While the list is walked, m_walking makes Add and Reset refuse, because routines and
 * change handlers run inside the walk and could otherwise alter the vector under the loop. The
 * questions about single kinds go to the instances found at construction, and a kind the scene
 * lacks answers false, zero or null.
 */
#include "game/powerups/CharacterModifierCollection.h"

#include "engine/loop/RoutineFrames.h"
#include "foundation/logging/SDebug.h"
#include "game/powerups/CharacterModifier.h"
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/MysteryPowerup.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {
// The list holds a power-up at most once and the constructor looks up seven, so 16 places leave
// room to spare.
constexpr size_t kModifierRoom = 16;
constexpr size_t kRoutinesPerPowerup = 2;
} // namespace

CharacterModifierCollection* CharacterModifierCollection::Current() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game ? game->Modifiers() : nullptr;
}

CharacterModifierCollection::CharacterModifierCollection()
    : coinMagnet(::CoinMagnet::Instance()), superSneakers(::SuperSneakers::Instance()),
      hoverboard(::Hoverboard::Instance()), doubleScoreMultiplier(engine::FindObjectOfType<::DoubleScoreMultiplier>()),
      doubleCoins(::DoubleCoins::Instance()), doubleJump(::DoubleJump::Instance()),
      plusMultiplier(::PlusMultiplier::Instance()) {
    // Every power-up of the run may be active at once: taking one mid-run grows no list.
    modifiers.reserve(kModifierRoom);
    // One step adds a power-up here at most once, so this list needs no more room than the active
    // one.
    deadModifiers.reserve(kModifierRoom);
    // A power-up taken again while it runs makes its new routine before the old one
    // ends: two frames of each kind's routine are kept from the start.
    const std::initializer_list<CharacterModifier*> kinds{
        coinMagnet.get(),  superSneakers.get(), hoverboard.get(),    doubleScoreMultiplier.get(),
        doubleCoins.get(), doubleJump.get(),    plusMultiplier.get()};
    // The lambda calls Begin without an activation, so anything an override does outside its
    // routine's body would happen here as well.
    for (CharacterModifier* modifier : kinds)
        if (modifier) engine::KeepRoutineFrames(kRoutinesPerPowerup, [modifier] { return modifier->Begin(); });
}

::CoinMagnet* CharacterModifierCollection::CoinMagnet() const {
    return coinMagnet.get();
}
::SuperSneakers* CharacterModifierCollection::SuperSneakes() const {
    return superSneakers.get();
}
::Hoverboard* CharacterModifierCollection::Hoverboard() const {
    return hoverboard.get();
}
::DoubleScoreMultiplier* CharacterModifierCollection::DoubleScoreMultiplier() const {
    return doubleScoreMultiplier.get();
}
::DoubleCoins* CharacterModifierCollection::DoubleCoins() const {
    return doubleCoins.get();
}
::DoubleJump* CharacterModifierCollection::DoubleJump() const {
    return doubleJump.get();
}
::PlusMultiplier* CharacterModifierCollection::PlusMultiplier() const {
    return plusMultiplier.get();
}

// Asks the power-up's own isActive, which a kind may override, so the answer can differ from
// IsActive, which looks only at the list.
bool CharacterModifierCollection::InUse(RunPowerup kind) {
    const CharacterModifierCollection* powerups = Current();
    const IRunModifier* modifier = powerups ? powerups->Get(kind) : nullptr;
    return modifier && modifier->isActive();
}

bool CharacterModifierCollection::RidingWith(BoardAbility ability) {
    // Current() can be dereferenced because InUse is true only when a collection exists. The order
    // of the two tests matters for that reason.
    return InUse(RunPowerup::Hoverboard) && Current()->HoverboardHas(ability);
}

IRunModifier* CharacterModifierCollection::Get(RunPowerup kind) const {
    switch (kind) {
    case RunPowerup::CoinMagnet:
        return coinMagnet.get();
    case RunPowerup::SuperSneakers:
        return superSneakers.get();
    case RunPowerup::Hoverboard:
        return hoverboard.get();
    case RunPowerup::DoubleScoreMultiplier:
        return doubleScoreMultiplier.get();
    case RunPowerup::DoubleCoins:
        return doubleCoins.get();
    case RunPowerup::DoubleJump:
        return doubleJump.get();
    case RunPowerup::PlusMultiplier:
        return plusMultiplier.get();
    }
    // Reached only by a value that none of the cases names.
    return nullptr;
}

// True means that the caller must return without touching the list; the request is dropped, not
// kept for later.
bool CharacterModifierCollection::Walking(const char* operation) const {
    if (!m_walking) return false;
    SDebug::LogError(std::string("[CharacterModifierCollection] ") + operation +
                     " while the active power-ups are walked; ignored");
    return true;
}

void CharacterModifierCollection::Raise(ChangeType type, CharacterModifier& modifier) {
    m_onChanged.Invoke(CharacterModifierCollectionChangedEventArgs{type, &modifier});
}

template <class Fn>
void CharacterModifierCollection::ForEachActive(Fn&& fn) {
    // Walks can nest, for example when a handler of Paused calls Resume. Restoring the earlier
    // value, rather than writing false, keeps the list guarded until the outermost walk is over.
    const bool outer = m_walking;
    m_walking = true;
    for (const engine::Ref<CharacterModifier>& ref : modifiers)
        if (CharacterModifier* modifier = ref.get()) fn(*modifier);
    m_walking = outer;
}

void CharacterModifierCollection::Add(IRunModifier& modifier) {
    // The list holds only CharacterModifier objects, so any other implementation of the interface
    // is logged and left out.
    if (auto* own = dynamic_cast<CharacterModifier*>(&modifier))
        Add(*own);
    else
        SDebug::LogError("[CharacterModifierCollection] not a power-up of the run: " + modifier.ToString());
}

void CharacterModifierCollection::Add(CharacterModifier& modifier) {
    if (Walking("Add")) return;
    if (IsActive(modifier)) {
        // A restart keeps the power-up's place in the list and raises Reset instead of Added, so
        // listeners that count Added and Removed stay balanced.
        modifier.Reset();
        Raise(ChangeType::Reset, modifier);
    } else {
        modifiers.emplace_back(&modifier);
        modifier.SetInCollection(true);
        Raise(ChangeType::Added, modifier);
    }
    // The change has been raised by now, so its handlers saw the power-up in the list but before
    // its new routine was made.
    modifier.Prepare();
    modifier.SetCurrent(modifier.Begin());
}

bool CharacterModifierCollection::IsActive(const CharacterModifier& modifier) const {
    return std::any_of(modifiers.begin(), modifiers.end(),
                       [&](const engine::Ref<CharacterModifier>& ref) { return ref.get() == &modifier; });
}

bool CharacterModifierCollection::IsActive(const IRunModifier& modifier) const {
    const auto* own = dynamic_cast<const CharacterModifier*>(&modifier);
    return own && IsActive(*own);
}

void CharacterModifierCollection::Update() {
    if (modifiers.empty()) return;
    // Clearing keeps the reserved storage, so the list is refilled without a new allocation.
    deadModifiers.clear();
    ForEachActive([this](CharacterModifier& modifier) {
        // A paused power-up keeps its place but is not stepped, so a stop signal given meanwhile
        // takes effect only after it resumes.
        if (modifier.Paused()) return;
        // Finished power-ups are only noted here, since erasing one would shift the vector that is
        // being walked.
        if (!modifier.Current().MoveNext()) deadModifiers.emplace_back(&modifier);
    });
    // Power-ups destroyed with their scene leave quietly.
    std::erase_if(modifiers, [](const engine::Ref<CharacterModifier>& ref) { return !ref; });
    // The power-up leaves the list and loses its flag before Removed is raised, so a handler finds
    // it gone, and with the walk over it may add power-ups. With A, B and C active and A and C
    // finishing in one step, Removed comes for A, then C, and B stays. The reference is checked
    // each time because an earlier handler may have destroyed the object.
    for (const engine::Ref<CharacterModifier>& dead : deadModifiers) {
        CharacterModifier* modifier = dead.get();
        if (!modifier) continue;
        std::erase_if(modifiers, [&](const engine::Ref<CharacterModifier>& ref) { return ref.get() == modifier; });
        modifier->SetInCollection(false);
        Raise(ChangeType::Removed, *modifier);
    }
}

// Nothing leaves the list here: the power-ups stay active until a later Update steps their
// routines to the end.
void CharacterModifierCollection::Stop() {
    ForEachActive([this](CharacterModifier& modifier) {
        modifier.SetStop(CharacterModifier::StopSignal::STOP);
        Raise(ChangeType::Stopped, modifier);
    });
}

void CharacterModifierCollection::StopWithNoEnding() {
    ForEachActive([this](CharacterModifier& modifier) {
        modifier.SetStop(CharacterModifier::StopSignal::STOP_NO_ENDING);
        Raise(ChangeType::StoppedNoEnding, modifier);
    });
}

// Raises no change event; the power-ups then run out through their own timers.
void CharacterModifierCollection::ExpireSoon() {
    ForEachActive([](CharacterModifier& modifier) { modifier.ExpireSoon(); });
}

void CharacterModifierCollection::Pause() {
    ForEachActive([this](CharacterModifier& modifier) {
        modifier.Pause();
        Raise(ChangeType::Paused, modifier);
    });
}

void CharacterModifierCollection::PauseInJetpackMode() {
    ForEachActive([this](CharacterModifier& modifier) {
        // A power-up that keeps running in flights is passed over before the event, so listeners
        // hear only of those really paused.
        if (!modifier.ShouldPauseInJetpack()) return;
        modifier.Pause();
        Raise(ChangeType::Paused, modifier);
    });
}

void CharacterModifierCollection::PauseInAlternateRoutes() {
    ForEachActive([this](CharacterModifier& modifier) {
        if (!modifier.ShouldPauseInAlternateRoutes()) return;
        modifier.Pause();
        Raise(ChangeType::Paused, modifier);
    });
}

// Pauses are not counted: one Resume lifts them all, whatever caused them, and Resumed is raised
// even for a power-up that was not paused.
void CharacterModifierCollection::Resume() {
    ForEachActive([this](CharacterModifier& modifier) {
        modifier.Resume();
        Raise(ChangeType::Resumed, modifier);
    });
}

void CharacterModifierCollection::Reset() {
    if (Walking("Reset")) return;
    ForEachActive([this](CharacterModifier& modifier) {
        modifier.Reset();
        Raise(ChangeType::Reset, modifier);
    });
    // The flags are cleared in a second pass, so handlers of Reset still find each power-up in the
    // list. No Removed follows, and the old routines are not stepped again, as Update reaches only
    // listed power-ups.
    for (const engine::Ref<CharacterModifier>& ref : modifiers)
        if (CharacterModifier* modifier = ref.get()) modifier->SetInCollection(false);
    modifiers.clear();
}

IRunModifier* CharacterModifierCollection::GetRandomMysteryModifier() {
    return MysteryPowerup::GetRandomModifier();
}

void CharacterModifierCollection::HardResetHoverboard() {
    if (::Hoverboard* board = hoverboard.get()) board->HardReset();
}

// Signals the board alone and, unlike Stop, raises no change event.
void CharacterModifierCollection::StopHoverboard() {
    if (::Hoverboard* board = hoverboard.get()) board->SetStop(CharacterModifier::StopSignal::STOP);
}

bool CharacterModifierCollection::HoverboardIsStopping() const {
    const ::Hoverboard* board = hoverboard.get();
    // The list has to be checked too, because removal from it does not clear the signal: a board
    // that has already ended can still carry STOP.
    return board && IsActive(*board) && board->Stop() != CharacterModifier::StopSignal::DONT_STOP;
}

bool CharacterModifierCollection::HoverboardIsInCooldown() const {
    const ::Hoverboard* board = hoverboard.get();
    return board && board->IsInCooldown();
}

bool CharacterModifierCollection::HoverboardIsAllowed() const {
    const ::Hoverboard* board = hoverboard.get();
    return board && board->IsAllowed();
}

bool CharacterModifierCollection::HoverboardHas(BoardAbility ability) const {
    const ::Hoverboard* board = hoverboard.get();
    return board && board->HasAbility(ability);
}

float CharacterModifierCollection::HoverboardWaitForParticlesDelay() const {
    const ::Hoverboard* board = hoverboard.get();
    return board ? board->WaitForParticlesDelay : 0.0f;
}

bool CharacterModifierCollection::HoverboardIsARewardFromMysteryPowerup() const {
    const ::Hoverboard* board = hoverboard.get();
    return board && board->IsARewardFromMysteryPowerup();
}

bool CharacterModifierCollection::SuperSneakersActive() const {
    const ::SuperSneakers* sneakers = superSneakers.get();
    return sneakers && sneakers->isActive();
}

void CharacterModifierCollection::StopSuperSneakersHack() {
    if (::SuperSneakers* sneakers = superSneakers.get()) sneakers->StopHack();
}

bool CharacterModifierCollection::DoubleJumpEnabled() const {
    // The flag is static, so this works without a double jump instance in the scene.
    return ::DoubleJump::doubleJumpEnabled;
}

bool CharacterModifierCollection::BoardOn() const {
    const IRunModifier* board = Get(RunPowerup::Hoverboard);
    return board && board->isActive();
}

bool CharacterModifierCollection::BoardOnWith(BoardAbility ability) const {
    return BoardOn() && HoverboardHas(ability);
}

bool CharacterModifierCollection::DoubleJumpOn() const {
    // Unlike BoardOnWith, this does not ask whether the board is in use; the mounted board's
    // ability is enough.
    return DoubleJumpEnabled() || HoverboardHas(BoardAbility::DoubleJump);
}

bool CharacterModifierCollection::BoardOnAndStopping() const {
    // Both tests count: BoardOn asks the board's own state, the other its place in the list and
    // its signal.
    return BoardOn() && HoverboardIsStopping();
}
