#include "engine/native/SystemInfo.h"

#include <utility>

namespace engine {

namespace {

struct SystemState {
    std::string deviceName = SystemInfo::kDefaultDeviceName;
    std::string deviceModel = SystemInfo::kDefaultDeviceModel;
    std::string operatingSystem = SystemInfo::kDefaultOperatingSystem;
    std::string graphicsDeviceName = SystemInfo::kDefaultGraphicsDeviceName;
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

void SystemInfo::ResetForTests() {
    State() = SystemState{};
}

} // namespace engine
