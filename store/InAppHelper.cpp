/*
 * Hands the scene's clip to the purchase manager, if one exists.
 */
#include "store/InAppHelper.h"

#include "store/InAppManager.h"

void InAppHelper::Start() {
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->purchaseSuccessSound = purchaseSuccessSound;
}
