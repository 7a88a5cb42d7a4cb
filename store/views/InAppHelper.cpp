#include "store/views/InAppHelper.h"

#include "store/purchase/InAppManager.h"

void InAppHelper::Start() {
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->purchaseSuccessSound = purchaseSuccessSound;
}
