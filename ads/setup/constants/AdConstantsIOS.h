/*
 * Names the iOS tables: each constructor passes the key prefix under which its values are looked
 * up, and the tester table also fills its placement maps when constructed.
 */
#pragma once
#include "ads/setup/constants/ConfiguredAdConstants.h"

namespace AdHandling::AdConstants::Internal {

class AdConstantsIOS final : public ConfiguredAdConstants {
public:
    AdConstantsIOS() : ConfiguredAdConstants("ios") {}
};

class AdConstantsIOSRestricted final : public ConfiguredAdConstants {
public:
    AdConstantsIOSRestricted() : ConfiguredAdConstants("ios_restricted") {}
};

class AdConstantsIOS_TEST final : public ConfiguredTestAdConstants {
public:
    AdConstantsIOS_TEST();
};

} // namespace AdHandling::AdConstants::Internal
