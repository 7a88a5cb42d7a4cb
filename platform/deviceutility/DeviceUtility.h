#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "platform/deviceutility/IDeviceUtilityPlatformBridge.h"

#include <cstdint>
#include <optional>
#include <string>

// The one way the game asks the device for facts and native services. Every call
// forwards to the one bridge of the process: the Android bridge on the phone, the
// simulated bridge when the process stands in for a phone on a desktop (the
// headless game). The first call makes the bridge when Init has not run yet.
// Without a bridge every query answers the value that stands for unknown (-1 for
// battery, storage, API level and version code, -1.0 for the temperature, 0 for
// memory and cut-outs, false, the empty text) and logs the missing bridge again;
// the two folder queries fail instead, as no file may be written to a made-up
// folder. Main thread only.
namespace Tessal::Common::Plugins::DeviceUtility {

class DeviceUtility {
public:
    using DismissCallback = Internal::DismissCallback;

    // Makes and installs the platform's bridge, replacing any earlier one.
    static void Init();
    // True on the Android and iOS players and on a simulated device.
    static bool IsSupportedOnPlatform();
    // Whether Init makes the simulated bridge whatever platform the engine reports.
    static bool simulatedDevice();
    static void SetSimulatedDevice(bool simulated);

    static void SetKeyboardReturnType(int32_t keyboardReturnType);
    // Throw InvalidOperationException "Could not get user data path" / "... cache path" without a bridge.
    static std::string GetUserDataPath();
    static std::string GetCachePath();
    static std::string GetDeviceIdentifier();
    static std::string GetBundleVersion();
    static std::string GetBundleIdentifier();
    static std::string GetLocale();
    static std::string GetUnfilteredLocale();
    static std::string GetOSVersion();
    static std::string GetOSIdentifier();
    static std::string GetBuildIdentifier();

    // The dialog shows the dismiss button and each optional button with a label;
    // `onDismissed` gets the label of the button that closed it (the dismiss label
    // for any other way of closing). Without a bridge it is never called.
    static void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismissButton,
                                DismissCallback onDismissed = {});
    static void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismissButton,
                                const std::optional<std::string>& optionalButton1, DismissCallback onDismissed = {});
    static void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismissButton,
                                const std::optional<std::string>& optionalButton1,
                                const std::optional<std::string>& optionalButton2, DismissCallback onDismissed = {});
    static void SetDeviceClipBoard(const std::string& text);

    static int32_t GetDeviceFreeMemory();
    static int32_t GetCurrentMemoryUsage();
    static int32_t GetPeakMemoryUsage();
    static int32_t GetMemoryUsageLimit();
    static int32_t GetBatteryLevel();
    static float GetBatteryTemperature();
    static int32_t GetFreeDiskSpace();
    static int32_t GetTotalDiskSpace();
    static int32_t GetFreeSDCardSpace();
    static int32_t GetTotalSDCardSpace();

    static bool hasPhysicalBackButton();
    static bool CanWeSendUserToAppSettings();
    static void SendUserToAppSettings();
    static bool IsTablet();
    static std::string GetAndroidExternalSavePath();
    static int32_t GetAndroidApiLevel();
    static int32_t GetAndroidVersionCode();
    static bool isKindleDevice();
    static int32_t GetAndroidTopCutout();
    static int32_t GetAndroidBottomCutout();

    static bool GetIOSOtherAudioPlaying();
    static std::string GetUserLibraryPathiOS();
    static std::string GetUserDocumentsPathiOS();
    static std::string GetUserTempPathiOS();
    static std::string GetiOSBuildNumber();
    static void MakeIOSNSLog(const std::string& message);
    static void DismissKeyboard();
    // Asks for the advertising identifier; false when the device cannot serve the
    // request ("not supported"), in which case `callback` never runs.
    using AdvertisingIdCallback = Internal::AdvertisingIdCallback;
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);

    // Forgets the bridge and the simulated-device switch (tests).
    static void ResetForTests();

private:
    // The bridge, made if there is none yet; none on a platform without one.
    static Internal::IDeviceUtilityPlatformBridge* CheckInstance();
    static void Install(engine::Behaviour* component, Internal::IDeviceUtilityPlatformBridge* bridge);
    // The bridge's answer, or `unknown` without a bridge.
    template <class R, class Call>
    static R Forward(R unknown, Call call);
    template <class Call>
    static void ForwardVoid(Call call);
};

} // namespace Tessal::Common::Plugins::DeviceUtility
