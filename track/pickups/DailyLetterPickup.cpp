/*
 * Registers a pickup with the manager once and shows the child object that matches the current
 * letter.
 */
#include "track/pickups/DailyLetterPickup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "track/TrackObject.h"
#include "track/pickups/DailyLetterPickupManager.h"

#include <string>

void DailyLetterPickup::Awake() {
    // A second Awake would otherwise subscribe to the track object again.
    if (_registered._created) return;
    _registered._created = true;
    DailyLetterPickupManager::Instance()->InitializePickup(*this);
    // Registration has already set the letter; this refreshes it at each activation, as the daily
    // letter may have moved on while the pickup was inactive.
    if (TrackObject* track = GetComponent<TrackObject>())
        m_activate = track->OnActivate.Subscribe([this] { SetLetter(DailyLetterPickupManager::Instance()->Letter()); });
}

void DailyLetterPickup::SetLetter(char letter) {
    _letter = letter;
    const std::string name = letter == DailyLetterPickupManager::NO_LETTER ? std::string() : std::string(1, letter);
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        child->SetActive(!name.empty() && child->name() == name);
    }
}
