#include "app/device/ProgramVersion.h"

#include "platform/deviceutility/DeviceUtilitySimulated.h"

std::string ProgramVersion() {
    // The version the simulated device reports for the game.
    return Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion;
}
