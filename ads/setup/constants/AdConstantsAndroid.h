#pragma once
#include "ads/setup/constants/ConfiguredAdConstants.h"

// The Android tables: the store build's, the age-restricted one (without the
// networks that may not serve restricted players) and the testers'.
namespace AdHandling::AdConstants::Internal {

class AdConstantsAndroid final : public ConfiguredAdConstants {
public:
    AdConstantsAndroid() : ConfiguredAdConstants("android") {}
};

class AdConstantsAndroidRestricted final : public ConfiguredAdConstants {
public:
    AdConstantsAndroidRestricted() : ConfiguredAdConstants("android_restricted") {}
};

class AdConstantsAndroid_TEST final : public ConfiguredTestAdConstants {
public:
    AdConstantsAndroid_TEST();
};

} // namespace AdHandling::AdConstants::Internal
