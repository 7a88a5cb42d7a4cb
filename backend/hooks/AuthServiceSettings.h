#pragma once
#include <string>
#include <string_view>

// What the sign-in facade reads of the remote configuration and the build's
// switches: the base address of the authentication service (the online setting
// "tessalauth_url", or the test service when the tester switch is on) and whether
// debug tools may delete the stored login. Start-up sits above the backend and
// installs itself here; until then the built-in address is used and debug is off.
class IAuthServiceSettings {
public:
    virtual ~IAuthServiceSettings() = default;
    // A checked https address; `builtIn` (or `testBuiltIn`) when the setting is
    // missing or not acceptable.
    virtual std::string AuthBaseAddress(std::string_view builtIn, std::string_view testBuiltIn) = 0;
    virtual bool debugEnabled() = 0;
};

class AuthServiceSettings {
public:
    static IAuthServiceSettings* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(IAuthServiceSettings* settings) { Slot() = settings; }

    static std::string AuthBaseAddress(std::string_view builtIn, std::string_view testBuiltIn) {
        return instance() ? instance()->AuthBaseAddress(builtIn, testBuiltIn) : std::string(builtIn);
    }
    static bool debugEnabled() { return instance() && instance()->debugEnabled(); }

private:
    static IAuthServiceSettings*& Slot() {
        static IAuthServiceSettings* installed = nullptr;
        return installed;
    }
};
