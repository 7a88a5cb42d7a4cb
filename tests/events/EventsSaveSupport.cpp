#include "events/EventsSaveSupport.h"

#include "engine/resources/PlayerPrefs.h"
#include "storage/save/SaveManager.h"

void ResetEventsTestSave() {
    // Without a data folder the save lives in the preferences.
    engine::PlayerPrefs::DeleteAll();
    SaveManager::ResetForTests();
    SaveManager::Init();
}

void ClearEventsTestSave() {
    SaveManager::ResetForTests();
}
