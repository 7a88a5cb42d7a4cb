#pragma once
#include <string>

// Facts about the hardware the game runs on, as the phone reports them. There is
// no phone, so the app and tests set them; by default they name this headless
// stand-in. Main thread only.
namespace engine {

class SystemInfo {
public:
    static constexpr const char* kDefaultDeviceModel = "Headless Runner";
    static constexpr const char* kDefaultGraphicsDeviceName = "Null Device";

    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    static const std::string& graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    static void ResetForTests();
};

} // namespace engine
