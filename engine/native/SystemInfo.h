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

enum class SystemLanguage : int32_t;

class SystemInfo {
public:
    // What Android players report for a device that has no name of its own.
    static constexpr const char* kDefaultDeviceName = "<unknown>";
    static constexpr const char* kDefaultDeviceModel = "Headless Runner";
    static constexpr const char* kDefaultOperatingSystem = "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)";
    static constexpr const char* kDefaultGraphicsDeviceName = "Null Device";
    static constexpr const char* kDefaultProcessorType = "Headless Runner processor";

    // The graphics interface the device renders with; nothing renders here.
    enum class GraphicsDeviceType : int32_t { Null = 0, OpenGLES2 = 1, OpenGLES3 = 2, Metal = 3, Vulkan = 4 };
    static const char* GraphicsDeviceTypeName(GraphicsDeviceType type);

    static const std::string& deviceName();
    static void SetDeviceName(std::string name);
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    // As phones report it, for example "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)".
    static const std::string& operatingSystem();
    static void SetOperatingSystem(std::string description);
    static const std::string& graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
    static GraphicsDeviceType graphicsDeviceType();
    static void SetGraphicsDeviceType(GraphicsDeviceType type);
    // The processor's own description, for example "ARMv7 VFPv3 NEON".
    static const std::string& processorType();
    static void SetProcessorType(std::string description);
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

    // How the app was put on the device, as the phone reports it.
    enum class InstallMode : int32_t { Unknown = 0, Store = 1, DeveloperBuild = 2, Adhoc = 3, Enterprise = 4 };
    static const char* InstallModeName(InstallMode mode);
    static InstallMode installMode();
    static void SetInstallMode(InstallMode mode);
    // The store app that installed this one; empty when the device names none.
    static const std::string& installerName();
    static void SetInstallerName(std::string name);
    // The engine's own version text.
    static const std::string& engineVersion();
    // The member's name, for example "English".
    static const char* SystemLanguageName(SystemLanguage language);

    static void ResetForTests();
};

} // namespace engine
