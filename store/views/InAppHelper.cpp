/*
 * Start hands the clip over once; without a manager nothing is stored or retried.
 */
#include "store/views/InAppHelper.h"

#include "store/purchase/InAppManager.h"

ENGINE_REMAP_REFERENCES(InAppHelper, engine::Behaviour)

void InAppHelper::Start() {
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->purchaseSuccessSound = purchaseSuccessSound;
}
