#pragma once
#include "engine/loop/Application.h"

#include <cstdint>
#include <functional>
#include <string>

// What the network rules ask of the device: the platform the process runs as,
// whether it is a Kindle, the Android API level and the OS version text. Read from
// the engine and the device facade; tests stand other devices up.
namespace Tessal::Monetization::AdBridgeCommon {

struct AdDeviceFacts {
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    bool kindle = false;
    int32_t androidApiLevel = -1;
    std::string osVersion;

    bool isAndroid() const { return platform == engine::RuntimePlatform::Android; }
    bool isIPhone() const { return platform == engine::RuntimePlatform::IPhonePlayer; }
    bool isEditor() const {
        return platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::WindowsEditor;
    }
    // The version's first piece against `minimum`; a first piece that is no
    // integer counts as new enough (a beta's text must not lock the networks out).
    bool IosMajorVersionAtLeast(int32_t minimum) const;

    static AdDeviceFacts Current();
    // Replaces the device (tests); none goes back to the real one.
    static void UseForTests(std::function<AdDeviceFacts()> facts);
};

} // namespace Tessal::Monetization::AdBridgeCommon
