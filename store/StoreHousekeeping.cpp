/*
 * Passes the store's housekeeping calls on to the in-app manager and the first purchase bonus
 * manager, and keeps no state itself. RequestIAPInfo does nothing while instance() gives null, so
 * a caller that needs an answer checks productRequestSucceeded.
 */
#include "store/StoreHousekeeping.h"

#include "store/FirstPurchaseBonusManager.h"
#include "store/InAppManager.h"

void StoreHousekeeping::InitInApps() {
    InApp::InAppManager::Init();
}

bool StoreHousekeeping::isInitialized() const {
    return InApp::InAppManager::isInitialized();
}

bool StoreHousekeeping::productRequestSucceeded() const {
    // Read without creating the manager: none yet means no answer yet.
    return InApp::InAppManager::isInitialized() && InApp::InAppManager::instance()->ProductRequestSucceeded();
}

void StoreHousekeeping::RequestIAPInfo() {
    if (InApp::InAppManager* manager = InApp::InAppManager::instance()) manager->RequestIAPInfo();
}

void StoreHousekeeping::StartFirstPurchaseBonusCheck() {
    UI::Screens::FirstPurchaseBonusManager::StartStateCheckCoroutine();
}
