/*
 * Turns a platform value into a readable name, handling iOS and Kindle first and leaving the rest
 * to a plain table of names.
 */
#include "platform/deviceutility/RuntimePlatformExtensions.h"

#include "platform/deviceutility/DeviceUtility.h"

namespace {

const char* NameOf(engine::RuntimePlatform platform) {
    switch (platform) {
    case engine::RuntimePlatform::OSXEditor:
        return "OSXEditor";
    case engine::RuntimePlatform::WindowsEditor:
        return "WindowsEditor";
    case engine::RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case engine::RuntimePlatform::Android:
        return "Android";
    case engine::RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case engine::RuntimePlatform::WSAPlayerX86:
        return "WSAPlayerX86";
    case engine::RuntimePlatform::WSAPlayerX64:
        return "WSAPlayerX64";
    case engine::RuntimePlatform::WSAPlayerARM:
        return "WSAPlayerARM";
    }
    // The switch has no default, so a value outside the listed cases ends here.
    return "Unknown";
}

} // namespace

std::string RuntimePlatformExtensions::ToFriendlyString(engine::RuntimePlatform platform) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    if (platform == engine::RuntimePlatform::IPhonePlayer) return "iOS";
    // The tests run left to right: the device bridge is asked only on Android, and only when the
    // engine's flavour does not already say Kindle.
    if (platform == engine::RuntimePlatform::Android &&
        (engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice()))
        return "Kindle";
    return NameOf(platform);
}
