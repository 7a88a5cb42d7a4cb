#pragma once
#include "backend/records/CloudSaveAuthPlatform.h"

#include <cstdint>

// The save's sign-in choices for tests whose headers cannot meet the save's (the
// test servers' OpenSSL headers and the save's records both name a UI type).
namespace savechoices {

void ResetSave();
void SetCloudSaveOptedOut(bool value);
void SetNativeLoginCanceledVersion(int32_t value);
int32_t nativeLoginCanceledVersion();
void SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform value);

} // namespace savechoices
