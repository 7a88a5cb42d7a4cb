#include "events/EventsSaveSupport.h"

#include "storage/save/SaveManager.h"

void ResetEventsTestSave() {
    SaveManager::ResetForTests();
    SaveManager::Init();
}

void ClearEventsTestSave() {
    SaveManager::ResetForTests();
}
