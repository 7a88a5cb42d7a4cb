#pragma once
#include "foundation/HookSlot.h"

// The tester switches the run obeys. Installed at start-up by the composition root
// (DeveloperSwitchesSource over DebugSettings and the demo mode, devtools/); until
// then (and in every build without them) all are off.
class IDeveloperSwitches {
public:
    virtual ~IDeveloperSwitches() = default;
    // Developer switches apply in this build.
    virtual bool IsAllowed() const = 0;
    // Solid obstacles and the kill switch are ignored (only when allowed).
    virtual bool CharacterInvincible() const = 0;
    // The hoverboard cannot be used.
    virtual bool DisableHoverboard() const = 0;
    // The demo-video mode (the preference "DEMO_VIDEO_MODE_IS_ENABLED" is 1).
    virtual bool DemoVideoModeEnabled() const = 0;
    // Every mystery power-up lends a board (only when allowed).
    virtual bool MysteryPowerupAlwaysHoverboard() const = 0;
    // The scene camera may move freely (only when allowed).
    virtual bool UnlockedSceneCamera() const = 0;
};

class DeveloperSwitches : public HookSlot<IDeveloperSwitches> {
public:
    static bool IsAllowed() { return Call<&IDeveloperSwitches::IsAllowed>(); }
    static bool CharacterInvincible() { return IsAllowed() && Call<&IDeveloperSwitches::CharacterInvincible>(); }
    static bool DisableHoverboard() { return Call<&IDeveloperSwitches::DisableHoverboard>(); }
    static bool DemoVideoModeEnabled() { return Call<&IDeveloperSwitches::DemoVideoModeEnabled>(); }
    static bool MysteryPowerupAlwaysHoverboard() {
        return IsAllowed() && Call<&IDeveloperSwitches::MysteryPowerupAlwaysHoverboard>();
    }
    // A refused read is off, as every reader of the debug settings takes it.
    static bool UnlockedSceneCamera() { return IsAllowed() && Call<&IDeveloperSwitches::UnlockedSceneCamera>(); }
};
