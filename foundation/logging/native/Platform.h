#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A short text naming the Android version and API level ("Android OS 8.1.0/ API 27"),
// asked of the native platform class of the game's Android plugin. When the
// device's version text is too short to say much, the version of its API level is
// used. A failing native call reaches the caller as the bridge's exception.
namespace VARNOK::Components::Native {

class Platform {
public:
    static constexpr const char* kNativeClassName = "com.VARNOK.nativeplugin.PlatformAPI";

    static std::string GetPlatformVersion();
    // Only the decimal digits and dots, in order.
    static std::string StringCleaner(std::string_view stringToClean);
    // Android API level to version text, levels 1 to 29.
    static const std::map<int32_t, std::string>& APIToPlatform();

    // Registers a stand-in for the native class that answers as a phone with this
    // OS version text and API level would.
    static void RegisterSimulatedNativeClass(std::string versionText = "8.1.0", int32_t apiLevel = 27);
};

} // namespace VARNOK::Components::Native
