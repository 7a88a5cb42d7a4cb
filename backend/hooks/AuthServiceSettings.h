#pragma once
#include <string>

#include "foundation/HookSlot.h"

// What the sign-in facade reads of the remote configuration and the build's
// switches: the base address of the authentication service (the online setting
// "tessalauth_url", else the build's configured address, or the configured test
// service when the tester switch is on) and whether debug tools may delete the
// stored login. Installed by the remote configuration's start-up
// (RemoteConfigurationStartup, startup/); until then there is no address (the
// account client is not created) and debug is off.
class IAuthServiceSettings {
public:
    virtual ~IAuthServiceSettings() = default;
    // A checked https address, the built-in one when the setting is missing or not
    // acceptable; empty when the build has none.
    virtual std::string AuthBaseAddress() = 0;
    virtual bool debugEnabled() = 0;
};

class AuthServiceSettings : public HookSlot<IAuthServiceSettings> {
public:
    static std::string AuthBaseAddress() { return Call<&IAuthServiceSettings::AuthBaseAddress>(); }
    static bool debugEnabled() { return Call<&IAuthServiceSettings::debugEnabled>(); }
};
