/*
 * Holds the device facts in one function-local object, built on first use; getters return
 * references into it and setters overwrite it.
 */
#include "engine/SystemInfo.h"

namespace engine {

namespace {

struct Facts {
    std::string deviceModel = "Generic Android Phone";
    std::string operatingSystem = "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)";
};

Facts& F() {
    static Facts facts;
    return facts;
}

} // namespace

const std::string& SystemInfo::deviceModel() {
    return F().deviceModel;
}
void SystemInfo::SetDeviceModel(std::string model) {
    F().deviceModel = std::move(model);
}
const std::string& SystemInfo::operatingSystem() {
    return F().operatingSystem;
}
void SystemInfo::SetOperatingSystem(std::string description) {
    F().operatingSystem = std::move(description);
}
void SystemInfo::ResetForTests() {
    // Assigned in place, so a reference handed out earlier stays valid and reads the default
    // again.
    F() = Facts{};
}

} // namespace engine
