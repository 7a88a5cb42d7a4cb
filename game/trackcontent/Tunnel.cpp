#include "game/trackcontent/Tunnel.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/hooks/RunCamera.h"
#include "game/run/Game.h"

void Tunnel::Awake() {
    VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    if (!game) return;
    m_menuStaged = game->OnStageMenuSequence.Subscribe([] {
        if (IRunCamera* camera = RunCamera::instance()) camera->ClearTunnelOffset();
    });
}

void Tunnel::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (IRunCamera* camera = RunCamera::instance()) camera->EnterCameraModifierCollider(_tunnelLength);
}
