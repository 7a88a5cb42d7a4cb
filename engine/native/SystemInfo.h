#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Facts about the device the game runs on, as a phone reports them: its name, its
// model, its unique identifier, its operating system's description, its graphics
// device, its processor and memory, and how long it has been running. There is no
// phone here, so the app and tests set them; by default the texts name this
// headless stand-in and the figures are the host's. Main thread only.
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
    // Empty when the device gives none (the default here).
    static const std::string& deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string identifier);
    // Processor threads, the processor's frequency in MHz (0 when unknown) and the
    // system memory in MB.
    static int32_t processorCount();
    static void SetProcessorCount(int32_t count);
    static int32_t processorFrequency();
    static void SetProcessorFrequency(int32_t megahertz);
    static int32_t systemMemorySize();
    static void SetSystemMemorySize(int32_t megabytes);

    // Milliseconds since the device started, as the phone's 32-bit tick count that
    // wraps after about 49.7 days. By default the host's uptime when first read,
    // moved on by the engine clock (so a manual clock moves it too).
    static uint32_t tickCount();
    // Replaces the device's count (tests stand a wrap-around up); none restores it.
    static void SetTickCountSource(std::function<uint32_t()> source);

    static void ResetForTests();
};

} // namespace engine
