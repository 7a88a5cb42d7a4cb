#pragma once
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"
#include "platform/deviceutility/IDeviceUtilityPlatformBridge.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The device bridge of the Android phone: every query is a call on the game's own
// Java plugin object, made when the component wakes. The native dialog answers
// later: the Java side sends "<ticket>;<button code>" to the receiver object
// "DeviceUtility Receiver", and the ticket names the callback waiting in the
// shared ticket store. Dialogs may stack: each keeps its ticket until its own
// answer arrives. Errors of the Java interop reach the caller. Main thread only.
namespace Tessal::Common::Plugins::DeviceUtility::Internal {

class DeviceUtilityAndroid final : public engine::Behaviour, public IDeviceUtilityPlatformBridge {
public:
    static constexpr char PARAMETER_SEPARATOR = ';';
    static constexpr const char* OS_IDENTIFIER = "android";
    static constexpr int32_t ANDROID_BUTTON_POSITIVE = -1;
    static constexpr int32_t ANDROID_BUTTON_NEGATIVE = -2;
    static constexpr int32_t ANDROID_BUTTON_NEUTRAL = -3;
    static constexpr const char* CALLBACK_RECEIVER_NAME = "DeviceUtility Receiver";
    static constexpr const char* kJavaClassName = "com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid";
    static constexpr const char* kDismissMessage = "_callback_alertViewDidDismissWithButtonIndex";
    // The interop has no field access: writing the Java field "debugLogEnabled" is
    // a call of this setter with the boolean.
    static constexpr const char* kDebugLogEnabledSetter = "set_debugLogEnabled";

    // A new receiver object, surviving scene loads, with its own Java object.
    static DeviceUtilityAndroid* CreatePlugin();

    void Awake() override;
    void OnDestroy() override;

    // The Java side's answer to a dialog, "<ticket>;<button code>".
    void _callback_alertViewDidDismissWithButtonIndex(const std::string& message);

    void SetDeviceUtilityDebugEnabled(bool val) override;
    std::string GetUserDataPath() override;
    std::string GetCachePath() override;
    std::string GetDeviceIdentifier() override { return JavaText("getDeviceIdentifier"); }
    std::string GetBundleVersion() override { return JavaText("getBundleVersion"); }
    std::string GetBundleIdentifier() override { return JavaText("getBundleIdentifier"); }
    std::string GetLocale() override { return JavaText("getLocale"); }
    std::string GetUnfilteredLocale() override { return JavaText("getUnfilteredLocale"); }
    std::string GetOSVersion() override { return JavaText("getOSVersion"); }
    std::string GetOSIdentifier() override { return OS_IDENTIFIER; }
    std::string GetBuildIdentifier() override { return OS_IDENTIFIER; }
    void SetKeyboardReturnType(int32_t) override {}
    void ShowNativePopup(const std::string& title, const std::string& message, const std::string& cancelButton,
                         const std::optional<std::string>& optionalButton1,
                         const std::optional<std::string>& optionalButton2, DismissCallback onDismissed) override;
    void SetDeviceClipBoard(const std::string& text) override;
    int32_t GetDeviceFreeMemory() override { return JavaInt("getDeviceFreeMemory"); }
    int32_t GetCurrentMemoryUsage() override { return JavaInt("getDeviceCurrentMemoryUsage"); }
    int32_t GetPeakMemoryUsage() override { return 0; }
    int32_t GetMemoryUsageLimit() override { return 0; }
    int32_t GetBatteryLevel() override { return JavaInt("getBatteryLevel"); }
    float GetBatteryTemperature() override;
    int32_t GetFreeDiskSpace() override { return JavaInt("getFreeDiskSpace"); }
    int32_t GetTotalDiskSpace() override { return JavaInt("getTotalDiskSpace"); }
    int32_t GetFreeSDCardSpace() override { return JavaInt("getFreeSDCardSpace"); }
    int32_t GetTotalSDCardSpace() override { return JavaInt("getTotalSDCardSpace"); }
    bool hasPhysicalBackButton() override { return true; }
    bool CanWeSendUserToAppSettings() override { return true; }
    void SendUserToAppSettings() override;
    bool IsTablet() override;
    std::string GetAndroidExternalSavePath() override { return JavaText("getAndroidExternalSavePath"); }
    int32_t GetAndroidApiLevel() override { return JavaInt("getAndroidApiLevel"); }
    int32_t GetAndroidVersionCode() override { return JavaInt("getAndroidVersionCode"); }
    bool isKindleDevice() override { return false; }
    int32_t GetAndroidTopCutout() override { return JavaInt("getTopInset"); }
    int32_t GetAndroidBottomCutout() override { return JavaInt("getBottomInset"); }
    bool GetIOSOtherAudioPlaying() override { return false; }
    std::string GetUserLibraryPathiOS() override { return {}; }
    std::string GetUserDocumentsPathiOS() override { return {}; }
    std::string GetUserTempPathiOS() override { return {}; }
    std::string GetiOSBuildNumber() override { return {}; }
    void MakeIOSNSLog(const std::string&) override {}
    void DismissKeyboard() override {}
    // The Java side answers with a JSON object {"id", "trackingEnabled", "error"}.
    static constexpr const char* kAdvertisingIdMethod = "requestAdvertisingIdentifier";
    static constexpr const char* kAdvertisingIdMessage = "_callback_advertisingIdentifierReceived";
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) override;

private:
    // A Java text result; a Java null arrives as the empty text.
    std::string JavaText(const char* method);
    int32_t JavaInt(const char* method);
    static void LogError(const std::string& message, const engine::Object* context);

    engine::NativeObject _androidBridge;
    engine::Connection m_receiver;
    engine::Connection m_advertisingIdReceiver;
    bool m_advertisingIdReceiverSet = false;
    std::vector<AdvertisingIdCallback> m_advertisingIdCallbacks;
};

} // namespace Tessal::Common::Plugins::DeviceUtility::Internal
