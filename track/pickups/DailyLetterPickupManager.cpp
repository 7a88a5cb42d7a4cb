/*
 * Keeps one current letter for all daily-letter pickups. Pickups register through InitializePickup
 * and get the letter at once; UpdateLetter later reads the save again and pushes the result to
 * those still alive. The manager holds references to pickups, so NotifyPickups prunes the
 * destroyed ones before it walks the list.
 */
#include "track/pickups/DailyLetterPickupManager.h"

#include "engine/scene/GameObject.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "storage/save/services/EventsSave.h"
#include "track/pickups/DailyLetterPickup.h"

#include <algorithm>
#include <string>

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

DailyLetterPickupManager* DailyLetterPickupManager::Instance() {
    // The reference reads as null once the manager is destroyed, which leads to a new one being
    // built below with an empty pickup list.
    if (DailyLetterPickupManager* live = instance.get()) return live;
    engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
    auto* manager = go->AddComponent<DailyLetterPickupManager>();
    instance = engine::Ref<DailyLetterPickupManager>(manager);
    manager->letter = GetNewDailyLetter();
    HierarchyUtility::ReparentByHierarchyPathType(go->transform(), HierarchyPathType::Dynamic, false);
    go->transform()->SetAsLastSibling();
    return manager;
}

// Places may be found in any order. For the word TRACK with bits 0 and 2 set, the result is R,
// from place 1.
char DailyLetterPickupManager::GetNewDailyLetter(std::string_view word, IntMask unlocked) {
    // One bit of the mask per place: places past the 32nd have none to say they are found.
    const size_t places = std::min<size_t>(word.size(), 32);
    for (size_t i = 0; i < places; ++i)
        if (!unlocked.Get(static_cast<int32_t>(i))) return word[i];
    return NO_LETTER;
}

char DailyLetterPickupManager::GetNewDailyLetter() {
    return GetNewDailyLetter(EventsSave::wordHuntDailyWord(), EventsSave::wordHuntUnlockedMask());
}

void DailyLetterPickupManager::InitializePickup(DailyLetterPickup& pickup) {
    // A pickup that registers twice is listed once but still receives the letter again.
    const bool known = std::any_of(pickups.begin(), pickups.end(),
                                   [&pickup](const engine::Ref<DailyLetterPickup>& p) { return p.get() == &pickup; });
    if (!known) pickups.emplace_back(&pickup);
    pickup.SetLetter(letter);
}

void DailyLetterPickupManager::UpdateLetter() {
    letter = GetNewDailyLetter();
    NotifyPickups();
}

void DailyLetterPickupManager::NotifyPickups() {
    // Pooled visuals come and go; the dead ones leave the list here.
    std::erase_if(pickups, [](const engine::Ref<DailyLetterPickup>& p) { return !p; });
    for (const engine::Ref<DailyLetterPickup>& p : pickups)
        p->SetLetter(letter);
}
