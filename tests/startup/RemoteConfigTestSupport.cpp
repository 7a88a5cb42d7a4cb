#include "startup/RemoteConfigTestSupport.h"

#include "storage/save/SaveManager.h"

void ResetSaveForTests() {
    SaveManager::ResetForTests();
}
