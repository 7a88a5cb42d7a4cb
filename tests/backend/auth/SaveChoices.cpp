/*
 * Forwards each choice to the save facade that holds it: the opt-out to PreferencesSave, the
 * cancelled version and last attempted platform to UserSave. ResetSave resets the SaveManager
 * itself, so it clears more than these choices.
 */
#include "backend/auth/SaveChoices.h"

#include "storage/save/SaveManager.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"

namespace savechoices {

void ResetSave() {
    SaveManager::ResetForTests();
}
void SetCloudSaveOptedOut(bool value) {
    PreferencesSave::SetCloudSaveOptedOut(value);
}
void SetNativeLoginCanceledVersion(int32_t value) {
    UserSave::SetNativeLoginCanceledVersion(value);
}
int32_t nativeLoginCanceledVersion() {
    return UserSave::nativeLoginCanceledVersion();
}
void SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform value) {
    UserSave::SetLastAttemptedCloudSavePlatform(value);
}

} // namespace savechoices
