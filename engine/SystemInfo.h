#pragma once
#include <string>

// Facts about the device the engine reports: its model and its operating system's
// description. The headless process acts as a phone whose texts are set by whoever
// sets up the device (the app, tests); until then they describe a generic Android
// phone. Main thread.
namespace engine {

class SystemInfo {
public:
    // The graphics device's name. There is no GPU here: it is whatever the app or a
    // test sets ("Headless" by default).
    static const std::string& graphicsDeviceName() { return Name(); }
    static void SetGraphicsDeviceName(std::string name) { Name() = std::move(name); }
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    // As phones report it, for example "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)".
    static const std::string& operatingSystem();
    static void SetOperatingSystem(std::string description);

    static void ResetForTests();

private:
    static std::string& Name() {
        static std::string name = "Headless";
        return name;
    }
};

} // namespace engine
