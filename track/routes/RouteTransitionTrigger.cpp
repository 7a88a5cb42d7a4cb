/*
 * Links a collision event to the route manager.
 */
#include "track/routes/RouteTransitionTrigger.h"

#include "engine/scene/GameObject.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/routes/Route.h"
#include "track/routes/RouteManager.h"

void RouteTransitionTrigger::Awake() {
    _bound._characterTrigger = GetComponent<CharacterCollisionTrigger>();
    if (CharacterCollisionTrigger* trigger = _bound._characterTrigger.get())
        m_enter = trigger->OnCharacterEnter.Subscribe([this](const void*) {
            // The target is read on each entry, not in Awake, so a route set later, or replaced,
            // is the one used.
            if (RouteManager* manager = RouteManager::Instance()) manager->StartRouteTransition(TargetRoute());
        });
}
