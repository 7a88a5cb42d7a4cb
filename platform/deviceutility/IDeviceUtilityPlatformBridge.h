#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What every device bridge answers: folders, identifiers, versions, locale,
// memory, storage and battery figures, display cut-outs, device flags, the native
// dialog, the clipboard and the keyboard. Units: megabytes, percent, degrees
// Celsius, screen pixels. The operations are in the order the bridges list them.
namespace Tessal::Common::Plugins::DeviceUtility::Internal {

// Called once with the label of the button that closed the dialog; a missing
// optional label arrives as none.
using DismissCallback = std::function<void(const std::optional<std::string>& button)>;
// The device's advertising identifier: the identifier (empty when there is none),
// whether the player allows tracking, and an error text (empty on success).
using AdvertisingIdCallback =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

class IDeviceUtilityPlatformBridge {
public:
    virtual ~IDeviceUtilityPlatformBridge() = default;

    virtual void SetDeviceUtilityDebugEnabled(bool val) = 0;
    virtual std::string GetUserDataPath() = 0;
    virtual std::string GetCachePath() = 0;
    virtual std::string GetDeviceIdentifier() = 0;
    virtual std::string GetBundleVersion() = 0;
    virtual std::string GetBundleIdentifier() = 0;
    virtual std::string GetLocale() = 0;
    virtual std::string GetUnfilteredLocale() = 0;
    virtual std::string GetOSVersion() = 0;
    virtual std::string GetOSIdentifier() = 0;
    virtual std::string GetBuildIdentifier() = 0;
    virtual void SetKeyboardReturnType(int32_t returnKeyType) = 0;
    virtual void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismissButton,
                                 const std::optional<std::string>& optionalButton1,
                                 const std::optional<std::string>& optionalButton2, DismissCallback onDismissed) = 0;
    virtual void SetDeviceClipBoard(const std::string& text) = 0;
    virtual int32_t GetDeviceFreeMemory() = 0;
    virtual int32_t GetCurrentMemoryUsage() = 0;
    virtual int32_t GetPeakMemoryUsage() = 0;
    virtual int32_t GetMemoryUsageLimit() = 0;
    virtual int32_t GetBatteryLevel() = 0;
    virtual float GetBatteryTemperature() = 0;
    virtual int32_t GetFreeDiskSpace() = 0;
    virtual int32_t GetTotalDiskSpace() = 0;
    virtual int32_t GetFreeSDCardSpace() = 0;
    virtual int32_t GetTotalSDCardSpace() = 0;
    virtual bool hasPhysicalBackButton() = 0;
    virtual bool CanWeSendUserToAppSettings() = 0;
    virtual void SendUserToAppSettings() = 0;
    virtual bool IsTablet() = 0;
    virtual std::string GetAndroidExternalSavePath() = 0;
    virtual int32_t GetAndroidApiLevel() = 0;
    virtual int32_t GetAndroidVersionCode() = 0;
    virtual bool isKindleDevice() = 0;
    virtual int32_t GetAndroidTopCutout() = 0;
    virtual int32_t GetAndroidBottomCutout() = 0;
    virtual bool GetIOSOtherAudioPlaying() = 0;
    virtual std::string GetUserLibraryPathiOS() = 0;
    virtual std::string GetUserDocumentsPathiOS() = 0;
    virtual std::string GetUserTempPathiOS() = 0;
    virtual std::string GetiOSBuildNumber() = 0;
    virtual void MakeIOSNSLog(const std::string& message) = 0;
    virtual void DismissKeyboard() = 0;
    // False when the device cannot answer (the callback is then never called);
    // otherwise the callback runs once, on the main thread, in a later frame.
    virtual bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) = 0;
};

} // namespace Tessal::Common::Plugins::DeviceUtility::Internal
