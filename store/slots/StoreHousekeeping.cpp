/*
 * Forwards housekeeping calls to the purchase manager and the first-purchase bonus check, keeping
 * no state itself. Product information is requested only when a manager instance is available.
 */
#include "store/slots/StoreHousekeeping.h"

#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"

void StoreHousekeeping::InitInApps() {
    InApp::InAppManager::Init();
}

bool StoreHousekeeping::isInitialized() const {
    return InApp::InAppManager::isInitialized();
}

// The order of the two tests matters: instance() is reached only once isInitialized() is true.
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
