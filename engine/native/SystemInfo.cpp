#include "engine/native/SystemInfo.h"

#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"

#include <fstream>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

int32_t HostProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int32_t>(count) : 1;
}

int32_t HostProcessorFrequency() {
    std::ifstream in("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kilohertz = 0;
    return in >> kilohertz && kilohertz > 0 ? static_cast<int32_t>(kilohertz / 1000) : 0;
}

int32_t HostSystemMemorySize() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int32_t>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

uint64_t HostUptimeMilliseconds() {
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

// The host's uptime at the first reading, then moved on by the engine clock. When
// the process clock is replaced the count goes on from where it stood.
struct UptimeTicks {
    const IClock* clock = nullptr;
    double anchorSeconds = 0;
    uint64_t anchorMilliseconds = 0;
    uint64_t last = 0;

    uint32_t Read() {
        const IClock& current = Clock::Current();
        if (clock != &current) {
            anchorMilliseconds = clock ? last : HostUptimeMilliseconds();
            anchorSeconds = current.MonotonicSeconds();
            clock = &current;
        }
        const double elapsed = current.MonotonicSeconds() - anchorSeconds;
        last = anchorMilliseconds + (elapsed > 0 ? static_cast<uint64_t>(elapsed * 1000.0) : 0u);
        return static_cast<uint32_t>(last);
    }
};

struct SystemState {
    std::string deviceName = SystemInfo::kDefaultDeviceName;
    std::string deviceModel = SystemInfo::kDefaultDeviceModel;
    std::string operatingSystem = SystemInfo::kDefaultOperatingSystem;
    std::string graphicsDeviceName = SystemInfo::kDefaultGraphicsDeviceName;
    SystemInfo::GraphicsDeviceType graphicsDeviceType = SystemInfo::GraphicsDeviceType::Null;
    std::string processorType = SystemInfo::kDefaultProcessorType;
    SystemInfo::InstallMode installMode = SystemInfo::InstallMode::DeveloperBuild;
    std::string installerName;
    std::string deviceUniqueIdentifier;
    int32_t processorCount = HostProcessorCount();
    int32_t processorFrequency = HostProcessorFrequency();
    int32_t systemMemorySize = HostSystemMemorySize();
    std::function<uint32_t()> tickSource;
    UptimeTicks uptime;
};

SystemState& State() {
    static SystemState state;
    return state;
}

} // namespace

const std::string& SystemInfo::deviceName() {
    return State().deviceName;
}
void SystemInfo::SetDeviceName(std::string name) {
    State().deviceName = std::move(name);
}
const std::string& SystemInfo::deviceModel() {
    return State().deviceModel;
}
void SystemInfo::SetDeviceModel(std::string model) {
    State().deviceModel = std::move(model);
}
const std::string& SystemInfo::operatingSystem() {
    return State().operatingSystem;
}
void SystemInfo::SetOperatingSystem(std::string description) {
    State().operatingSystem = std::move(description);
}
const std::string& SystemInfo::graphicsDeviceName() {
    return State().graphicsDeviceName;
}
void SystemInfo::SetGraphicsDeviceName(std::string name) {
    State().graphicsDeviceName = std::move(name);
}
SystemInfo::GraphicsDeviceType SystemInfo::graphicsDeviceType() {
    return State().graphicsDeviceType;
}
void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType type) {
    State().graphicsDeviceType = type;
}
const char* SystemInfo::GraphicsDeviceTypeName(GraphicsDeviceType type) {
    switch (type) {
    case GraphicsDeviceType::Null:
        return "Null";
    case GraphicsDeviceType::OpenGLES2:
        return "OpenGLES2";
    case GraphicsDeviceType::OpenGLES3:
        return "OpenGLES3";
    case GraphicsDeviceType::Metal:
        return "Metal";
    case GraphicsDeviceType::Vulkan:
        return "Vulkan";
    }
    return "Unknown";
}
const std::string& SystemInfo::processorType() {
    return State().processorType;
}
void SystemInfo::SetProcessorType(std::string description) {
    State().processorType = std::move(description);
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    return State().deviceUniqueIdentifier;
}
void SystemInfo::SetDeviceUniqueIdentifier(std::string identifier) {
    State().deviceUniqueIdentifier = std::move(identifier);
}
int32_t SystemInfo::processorCount() {
    return State().processorCount;
}
void SystemInfo::SetProcessorCount(int32_t count) {
    State().processorCount = count;
}
int32_t SystemInfo::processorFrequency() {
    return State().processorFrequency;
}
void SystemInfo::SetProcessorFrequency(int32_t megahertz) {
    State().processorFrequency = megahertz;
}
int32_t SystemInfo::systemMemorySize() {
    return State().systemMemorySize;
}
void SystemInfo::SetSystemMemorySize(int32_t megabytes) {
    State().systemMemorySize = megabytes;
}

uint32_t SystemInfo::tickCount() {
    SystemState& state = State();
    return state.tickSource ? state.tickSource() : state.uptime.Read();
}
void SystemInfo::SetTickCountSource(std::function<uint32_t()> source) {
    State().tickSource = std::move(source);
}

const char* SystemInfo::InstallModeName(InstallMode mode) {
    switch (mode) {
    case InstallMode::Unknown:
        return "Unknown";
    case InstallMode::Store:
        return "Store";
    case InstallMode::DeveloperBuild:
        return "DeveloperBuild";
    case InstallMode::Adhoc:
        return "Adhoc";
    case InstallMode::Enterprise:
        return "Enterprise";
    }
    return "Unknown";
}
SystemInfo::InstallMode SystemInfo::installMode() {
    return State().installMode;
}
void SystemInfo::SetInstallMode(InstallMode mode) {
    State().installMode = mode;
}
const std::string& SystemInfo::installerName() {
    return State().installerName;
}
void SystemInfo::SetInstallerName(std::string name) {
    State().installerName = std::move(name);
}
const std::string& SystemInfo::engineVersion() {
    static const std::string version = "HeadlessRunner 1.0";
    return version;
}

const char* SystemInfo::SystemLanguageName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Afrikaans:
        return "Afrikaans";
    case SystemLanguage::Arabic:
        return "Arabic";
    case SystemLanguage::Basque:
        return "Basque";
    case SystemLanguage::Belarusian:
        return "Belarusian";
    case SystemLanguage::Bulgarian:
        return "Bulgarian";
    case SystemLanguage::Catalan:
        return "Catalan";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::Czech:
        return "Czech";
    case SystemLanguage::Danish:
        return "Danish";
    case SystemLanguage::Dutch:
        return "Dutch";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Estonian:
        return "Estonian";
    case SystemLanguage::Faroese:
        return "Faroese";
    case SystemLanguage::Finnish:
        return "Finnish";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Greek:
        return "Greek";
    case SystemLanguage::Hebrew:
        return "Hebrew";
    case SystemLanguage::Hungarian:
        return "Hungarian";
    case SystemLanguage::Icelandic:
        return "Icelandic";
    case SystemLanguage::Indonesian:
        return "Indonesian";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Latvian:
        return "Latvian";
    case SystemLanguage::Lithuanian:
        return "Lithuanian";
    case SystemLanguage::Norwegian:
        return "Norwegian";
    case SystemLanguage::Polish:
        return "Polish";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Romanian:
        return "Romanian";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::SerboCroatian:
        return "SerboCroatian";
    case SystemLanguage::Slovak:
        return "Slovak";
    case SystemLanguage::Slovenian:
        return "Slovenian";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Swedish:
        return "Swedish";
    case SystemLanguage::Thai:
        return "Thai";
    case SystemLanguage::Turkish:
        return "Turkish";
    case SystemLanguage::Ukrainian:
        return "Ukrainian";
    case SystemLanguage::Vietnamese:
        return "Vietnamese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

void SystemInfo::ResetForTests() {
    State() = SystemState{};
}

} // namespace engine
