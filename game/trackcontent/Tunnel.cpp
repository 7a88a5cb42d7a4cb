/*
 * Entering the volume hands this tunnel's length to the camera, and each staging of the menu tells
 * the camera to leave it; both look the camera up at that moment and do nothing without one.
 */
#include "game/trackcontent/Tunnel.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CharacterCamera.h"
#include "game/run/Game.h"

void Tunnel::Awake() {
    VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    if (!game) return;
    m_menuStaged = game->OnStageMenuSequence.Subscribe([] {
        if (CharacterCamera* camera = CharacterCamera::Instance()) camera->ExitCameraModifierCollider();
    });
}

void Tunnel::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (CharacterCamera* camera = CharacterCamera::Instance()) camera->EnterCameraModifierCollider(_tunnelLength);
}
