#pragma once
#include <string>

// Facts about the device the game runs on, as a phone reports them: its name, its
// model, its operating system's description and its graphics device. There is no phone here,
// so the app and tests set them; by default they name this headless stand-in.
// Main thread only.
namespace engine {

class SystemInfo {
public:
    // What Android players report for a device that has no name of its own.
    static constexpr const char* kDefaultDeviceName = "<unknown>";
    static constexpr const char* kDefaultDeviceModel = "Headless Runner";
    static constexpr const char* kDefaultOperatingSystem = "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)";
    static constexpr const char* kDefaultGraphicsDeviceName = "Null Device";

    static const std::string& deviceName();
    static void SetDeviceName(std::string name);
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    // As phones report it, for example "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)".
    static const std::string& operatingSystem();
    static void SetOperatingSystem(std::string description);
    static const std::string& graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    static void ResetForTests();
};

} // namespace engine
