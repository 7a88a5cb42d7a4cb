#include "game/powerups/LongMagnet.h"

#include "engine/Collider.h"
#include "game/character/Character.h"
#include "game/hooks/RunInventory.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"
#include "storage/save/PlayerSave.h"

using Info::Boards;

void LongMagnet::Start() {
    character = engine::Ref<Character>(Character::Instance());
    game = engine::Ref<VARNOK::Orvane::Game>(VARNOK::Orvane::Game::Instance());
    if (const Character* runner = character.get())
        if (auto* notifier = runner->CoinMagnetLongCollider.get())
            coinMagnetCollider = engine::Ref<engine::Collider>(notifier->Collider());
    if (VARNOK::Orvane::Game* run = game.get())
        m_inGame = run->IsInGame.OnChange.Subscribe([this](const bool& inGame) {
            if (inGame) longMagnetSuction.Clear();
        });
    m_suction = longMagnetSuction.OnChange.Subscribe([this](bool on) { SetColliderEnabled(on); });
    SetColliderEnabled(longMagnetSuction.Value());
}

void LongMagnet::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = coinMagnetCollider.get()) collider->SetEnabled(enabled);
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
    const SuperSneakers* sneakers = SuperSneakers::Instance();
    return sneakers && sneakers->isActive();
}
