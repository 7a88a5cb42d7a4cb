/*
 * Keeps a suction flag and the runner's long trigger in step, and turns contacts made while the
 * flag is up into pulled coins or pickups drawn to the runner. Activate and Deactivate touch only
 * the flag; its change event reaches SetColliderEnabled, which moves the collider and m_pulling
 * together. CoinHit offers a contact to the coin code first and starts a coroutine only for a
 * spawn point that has visuals. Start connects this chain, so nothing is pulled before it has run.
 */
#include "game/powerups/LongMagnet.h"

#include "engine/loop/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "foundation/components/CollisionNotifier.h"
#include "game/character/Character.h"
#include "game/hooks/RunInventory.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunPresentation.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"
#include "storage/save/facades/PlayerSave.h"

#include <algorithm>

using Info::Boards;

void LongMagnet::Start() {
    character = engine::Ref<Character>(Character::Instance());
    game = engine::Ref<VARNOK::Orvane::Game>(VARNOK::Orvane::Game::Instance());
    if (const Character* runner = character.get())
        if (auto* notifier = runner->CoinMagnetLongCollider.get())
            coinMagnetCollider = engine::Ref<engine::Collider>(notifier->Collider());
    if (VARNOK::Orvane::Game* run = game.get())
        m_inGame = run->IsInGame.OnChange.Subscribe([this](const bool& inGame) {
            // Acts only on the change to true, so a suction still held from the last run is
            // dropped as the next begins.
            if (inGame) longMagnetSuction.Clear();
        });
    m_suction = longMagnetSuction.OnChange.Subscribe([this](bool on) { SetColliderEnabled(on); });
    // Heard from the start and acted on only while pulling: switching the suction on
    // in a run takes nothing from the heap.
    if (const Character* runner = character.get())
        if (auto* notifier = runner->CoinMagnetLongCollider.get())
            m_coinHit = notifier->TriggerEnter.Subscribe([this](engine::Collider& collider) {
                if (m_pulling) CoinHit(collider);
            });
    // The event tells only of changes, so a flag raised before Start is applied here by hand.
    SetColliderEnabled(longMagnetSuction.Value());
}

void LongMagnet::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = coinMagnetCollider.get()) collider->SetEnabled(enabled);
    m_pulling = enabled;
}

void LongMagnet::CoinHit(engine::Collider& collider) {
    const VARNOK::Orvane::Game* run = game.get();
    IRunPickups* pickups = RunPickups::instance();
    // In jetpack mode neither coins nor pickups are drawn; without a game the check counts as not
    // flying.
    if (!pickups || (run && run->IsInJetpackMode())) return;
    if (pickups->PullCoin(collider, pullSpeed, true)) return;
    if (engine::Transform* visuals = pickups->SpawnedPickupVisuals(collider))
        StartCoroutine(
            PullPickupSpawnPoint(engine::Ref<engine::Collider>(&collider), engine::Ref<engine::Transform>(visuals)));
}

// At pullSpeed 200 and normalized speed 1.25, a distance of 100 takes 100 / 250 = 0.4 s. A speed
// of zero gives 0, which the pull treats as already arrived.
float LongMagnet::PickupPullDuration(float distance) const {
    const VARNOK::Orvane::Game* run = game.get();
    const float normalized = run ? run->CurrentSpeedNormalized() : 1.0f;
    const float speed = pullSpeed * normalized;
    return speed > 0 ? distance / speed : 0.0f;
}

engine::Routine LongMagnet::PullPickupSpawnPoint(engine::Ref<engine::Collider> spot,
                                                 engine::Ref<engine::Transform> visuals) {
    const engine::Transform* start = visuals.get();
    const engine::Vector3 from = start->position();
    const engine::CharacterController* controller = VARNOK::Orvane::Game::Charactercontroller();
    const engine::Vector3 runnerAt = controller ? controller->transform()->position() : from;
    // The duration is fixed from where the runner stands now, while the target below is read again
    // each frame, so the icon still lands on a runner who has moved on.
    const float duration = PickupPullDuration((from - runnerAt).magnitude());
    const float startTime = engine::Time::time();
    for (;;) {
        const float t = duration > 0 ? std::min(1.0f, (engine::Time::time() - startTime) / duration) : 1.0f;
        if (engine::Transform* icon = visuals.get()) {
            IRunPresentation* presentation = RunPresentation::instance();
            engine::Transform* mesh = presentation ? presentation->SuperSneakerMesh() : nullptr;
            const Character* runner = character.get();
            const engine::Vector3 to = mesh ? mesh->position() : runner ? runner->transform()->position() : from;
            // Squaring t makes the slow start: at half the time the icon is a quarter of the way,
            // and at t = 1 it is exactly on the target.
            icon->SetPosition(engine::Vector3::Lerp(from, to, t * t));
        }
        // Tested after the move, so the icon is drawn at its goal before the spot is collected; a
        // zero duration finishes without a yield.
        if (t >= 1.0f) break;
        co_yield {};
    }
    IRunPickups* pickups = RunPickups::instance();
    if (engine::Collider* collider = spot.get(); collider && pickups) pickups->CollectSpawnedPickup(*collider);
}

void LongMagnet::Activate() {
    longMagnetSuction.Add(this);
}

void LongMagnet::Deactivate() {
    longMagnetSuction.Remove(this);
}

bool LongMagnet::ShouldBeActive() const {
    const Hoverboard* board = Hoverboard::Instance();
    if (board && board->isActive()) {
        const Boards::BoardId selected = PlayerSave::currentBoardId();
        const IRunInventory* inventory = RunInventory::instance();
        if (selected == Boards::BoardId::gliderboard ||
            (inventory && inventory->IsBoardAbilityActive(selected, BoardAbility::Glider)))
            return true;
    }
    // A power-up that is ending must clear its own active flag before asking, or it would count
    // itself and keep the magnet on.
    const SuperSneakers* sneakers = SuperSneakers::Instance();
    return sneakers && sneakers->isActive();
}
