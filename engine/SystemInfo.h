#pragma once
#include <string>

// What the device reports about itself. There is no GPU here: the name is whatever
// the app or a test sets ("Headless" by default). Main thread only.
namespace engine {

class SystemInfo {
public:
    static const std::string& graphicsDeviceName() { return Name(); }
    static void SetGraphicsDeviceName(std::string name) { Name() = std::move(name); }

private:
    static std::string& Name() {
        static std::string name = "Headless";
        return name;
    }
};

} // namespace engine
