/*
 * Passes device questions and native service calls on to one bridge object per process, kept in a
 * function-local slot. Most public calls go through Forward or ForwardVoid to CheckInstance, which
 * runs Init when no live component is held, and then run a small lambda on the bridge. Init picks
 * the simulated or the Android bridge and Install stores it. The two folder queries skip Forward
 * because they throw where the others answer a fallback. SetSimulatedDevice has to come before the
 * first forwarded call to affect it, since the kind of bridge is chosen only in Init.
 */
#include "platform/deviceutility/DeviceUtility.h"

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtilityAndroid.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "storage/Exceptions.h"

namespace Tessal::Common::Plugins::DeviceUtility {

using Internal::IDeviceUtilityPlatformBridge;

namespace {

struct BridgeSlot {
    // The bridge is a component of a scene object; once that is destroyed the
    // bridge counts as absent and the next call makes a new one.
    engine::Ref<engine::Behaviour> component;
    // The same object as `component`, seen through the bridge interface. A raw pointer does not
    // notice that the object was destroyed, so it may be used only after `component` has been
    // tested, as CheckInstance does.
    IDeviceUtilityPlatformBridge* bridge = nullptr;
    // Independent of the two fields above: Install leaves it alone, so a bridge remade after its
    // scene object was destroyed follows the same switch.
    bool simulated = false;
};

// Built on first use, so a call made during another file's static initialisation still finds a
// constructed slot.
BridgeSlot& Slot() {
    static BridgeSlot slot;
    return slot;
}

} // namespace

// The type of `unknown` fixes the return type, so the fallback has to be written in the type the
// query returns: -1.0f for the temperature, std::string() for a text.
template <class R, class Call>
R DeviceUtility::Forward(R unknown, Call call) {
    if (IDeviceUtilityPlatformBridge* bridge = CheckInstance()) return call(*bridge);
    return unknown;
}

template <class Call>
void DeviceUtility::ForwardVoid(Call call) {
    if (IDeviceUtilityPlatformBridge* bridge = CheckInstance()) call(*bridge);
}

// The switch is tested first, so a simulated device gets the simulated bridge even where the
// engine reports Android. When neither case applies the slot stays as it was: a live earlier
// bridge is kept, and an empty slot makes CheckInstance return null.
void DeviceUtility::Init() {
    if (Slot().simulated) {
        Internal::DeviceUtilitySimulated* plugin = Internal::DeviceUtilitySimulated::CreatePlugin();
        // The plugin is passed twice because it converts to two base types: the behaviour tells
        // whether it is still alive, the interface takes the calls.
        Install(plugin, plugin);
    } else if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        Internal::DeviceUtilityAndroid* plugin = Internal::DeviceUtilityAndroid::CreatePlugin();
        Install(plugin, plugin);
    } else {
        SDebug::LogError("[DeviceUtility] There's no platform bridge for the current platform.");
    }
}

void DeviceUtility::Install(engine::Behaviour* component, IDeviceUtilityPlatformBridge* bridge) {
    Slot().component = component;
    Slot().bridge = bridge;
    // Runs after both fields are stored. If the bridge throws here, as a Java interop error can on
    // Android, the slot already holds the component and the next call uses it instead of making
    // another.
    bridge->SetDeviceUtilityDebugEnabled(false);
}

IDeviceUtilityPlatformBridge* DeviceUtility::CheckInstance() {
    // The reference tests false both before the first install and after the scene object was
    // destroyed, so this one check covers first use and replacement.
    if (!Slot().component) Init();
    // Tested again because Init may have installed nothing, for example on a desktop platform with
    // the switch off.
    return Slot().component ? Slot().bridge : nullptr;
}

// Answers from the switch and the reported platform alone; it makes no bridge and logs nothing.
bool DeviceUtility::IsSupportedOnPlatform() {
    engine::RuntimePlatform platform = engine::Application::platform();
    return Slot().simulated || platform == engine::RuntimePlatform::Android ||
           platform == engine::RuntimePlatform::IPhonePlayer;
}

bool DeviceUtility::simulatedDevice() {
    return Slot().simulated;
}

// Changes only the flag. A live bridge stays in use until Init runs again or its object is
// destroyed, while IsSupportedOnPlatform follows the new value at once.
void DeviceUtility::SetSimulatedDevice(bool simulated) {
    Slot().simulated = simulated;
}

void DeviceUtility::SetKeyboardReturnType(int32_t keyboardReturnType) {
    ForwardVoid([&](auto& b) { b.SetKeyboardReturnType(keyboardReturnType); });
}

// The same exception can come from the bridge itself: the Android one throws it when Java gives a
// null or empty path, so a returned path from there is not empty.
std::string DeviceUtility::GetUserDataPath() {
    if (IDeviceUtilityPlatformBridge* bridge = CheckInstance()) return bridge->GetUserDataPath();
    throw Utility::InvalidOperationException("Could not get user data path");
}

std::string DeviceUtility::GetCachePath() {
    if (IDeviceUtilityPlatformBridge* bridge = CheckInstance()) return bridge->GetCachePath();
    throw Utility::InvalidOperationException("Could not get cache path");
}

// An empty text does not prove that the bridge is missing: the Android bridge also turns a Java
// null into one.
std::string DeviceUtility::GetDeviceIdentifier() {
    return Forward(std::string(), [](auto& b) { return b.GetDeviceIdentifier(); });
}
std::string DeviceUtility::GetBundleVersion() {
    return Forward(std::string(), [](auto& b) { return b.GetBundleVersion(); });
}
std::string DeviceUtility::GetBundleIdentifier() {
    return Forward(std::string(), [](auto& b) { return b.GetBundleIdentifier(); });
}
std::string DeviceUtility::GetLocale() {
    return Forward(std::string(), [](auto& b) { return b.GetLocale(); });
}
std::string DeviceUtility::GetUnfilteredLocale() {
    return Forward(std::string(), [](auto& b) { return b.GetUnfilteredLocale(); });
}
std::string DeviceUtility::GetOSVersion() {
    return Forward(std::string(), [](auto& b) { return b.GetOSVersion(); });
}
std::string DeviceUtility::GetOSIdentifier() {
    return Forward(std::string(), [](auto& b) { return b.GetOSIdentifier(); });
}
std::string DeviceUtility::GetBuildIdentifier() {
    return Forward(std::string(), [](auto& b) { return b.GetBuildIdentifier(); });
}

// Absent buttons go on as std::nullopt, not as empty texts, because the Android bridge sends Java
// a null label only for nullopt.
void DeviceUtility::ShowNativePopup(const std::string& title, const std::string& message,
                                    const std::string& dismissButton, DismissCallback onDismissed) {
    ShowNativePopup(title, message, dismissButton, std::nullopt, std::nullopt, std::move(onDismissed));
}

void DeviceUtility::ShowNativePopup(const std::string& title, const std::string& message,
                                    const std::string& dismissButton, const std::optional<std::string>& optionalButton1,
                                    DismissCallback onDismissed) {
    ShowNativePopup(title, message, dismissButton, optionalButton1, std::nullopt, std::move(onDismissed));
}

void DeviceUtility::ShowNativePopup(const std::string& title, const std::string& message,
                                    const std::string& dismissButton, const std::optional<std::string>& optionalButton1,
                                    const std::optional<std::string>& optionalButton2, DismissCallback onDismissed) {
    // Capturing by reference and moving the callback out is sound because ForwardVoid runs the
    // lambda at most once, before this method returns.
    ForwardVoid([&](auto& b) {
        b.ShowNativePopup(title, message, dismissButton, optionalButton1, optionalButton2, std::move(onDismissed));
    });
}

void DeviceUtility::SetDeviceClipBoard(const std::string& text) {
    ForwardVoid([&](auto& b) { b.SetDeviceClipBoard(text); });
}

int32_t DeviceUtility::GetDeviceFreeMemory() {
    return Forward(0, [](auto& b) { return b.GetDeviceFreeMemory(); });
}
int32_t DeviceUtility::GetCurrentMemoryUsage() {
    return Forward(0, [](auto& b) { return b.GetCurrentMemoryUsage(); });
}
// Zero is also what the Android bridge answers here and for the usage limit, without asking Java,
// so it cannot be read as a measured amount.
int32_t DeviceUtility::GetPeakMemoryUsage() {
    return Forward(0, [](auto& b) { return b.GetPeakMemoryUsage(); });
}
int32_t DeviceUtility::GetMemoryUsageLimit() {
    return Forward(0, [](auto& b) { return b.GetMemoryUsageLimit(); });
}
// The fallback is -1 because 0 is a real battery level; the storage queries below use -1 likewise,
// as a full disk has 0 free.
int32_t DeviceUtility::GetBatteryLevel() {
    return Forward(-1, [](auto& b) { return b.GetBatteryLevel(); });
}
float DeviceUtility::GetBatteryTemperature() {
    return Forward(-1.0f, [](auto& b) { return b.GetBatteryTemperature(); });
}
int32_t DeviceUtility::GetFreeDiskSpace() {
    return Forward(-1, [](auto& b) { return b.GetFreeDiskSpace(); });
}
int32_t DeviceUtility::GetTotalDiskSpace() {
    return Forward(-1, [](auto& b) { return b.GetTotalDiskSpace(); });
}
int32_t DeviceUtility::GetFreeSDCardSpace() {
    return Forward(-1, [](auto& b) { return b.GetFreeSDCardSpace(); });
}
int32_t DeviceUtility::GetTotalSDCardSpace() {
    return Forward(-1, [](auto& b) { return b.GetTotalSDCardSpace(); });
}

bool DeviceUtility::hasPhysicalBackButton() {
    return Forward(false, [](auto& b) { return b.hasPhysicalBackButton(); });
}
bool DeviceUtility::CanWeSendUserToAppSettings() {
    return Forward(false, [](auto& b) { return b.CanWeSendUserToAppSettings(); });
}
void DeviceUtility::SendUserToAppSettings() {
    ForwardVoid([](auto& b) { b.SendUserToAppSettings(); });
}
bool DeviceUtility::IsTablet() {
    return Forward(false, [](auto& b) { return b.IsTablet(); });
}
std::string DeviceUtility::GetAndroidExternalSavePath() {
    return Forward(std::string(), [](auto& b) { return b.GetAndroidExternalSavePath(); });
}
int32_t DeviceUtility::GetAndroidApiLevel() {
    return Forward(-1, [](auto& b) { return b.GetAndroidApiLevel(); });
}
int32_t DeviceUtility::GetAndroidVersionCode() {
    return Forward(-1, [](auto& b) { return b.GetAndroidVersionCode(); });
}
bool DeviceUtility::isKindleDevice() {
    return Forward(false, [](auto& b) { return b.isKindleDevice(); });
}
int32_t DeviceUtility::GetAndroidTopCutout() {
    return Forward(0, [](auto& b) { return b.GetAndroidTopCutout(); });
}
int32_t DeviceUtility::GetAndroidBottomCutout() {
    return Forward(0, [](auto& b) { return b.GetAndroidBottomCutout(); });
}

// The Android bridge answers false here and empty texts to the iOS path and build number queries
// below, and its MakeIOSNSLog does nothing, so these calls need no platform check around them.
bool DeviceUtility::GetIOSOtherAudioPlaying() {
    return Forward(false, [](auto& b) { return b.GetIOSOtherAudioPlaying(); });
}
std::string DeviceUtility::GetUserLibraryPathiOS() {
    return Forward(std::string(), [](auto& b) { return b.GetUserLibraryPathiOS(); });
}
std::string DeviceUtility::GetUserDocumentsPathiOS() {
    return Forward(std::string(), [](auto& b) { return b.GetUserDocumentsPathiOS(); });
}
std::string DeviceUtility::GetUserTempPathiOS() {
    return Forward(std::string(), [](auto& b) { return b.GetUserTempPathiOS(); });
}
std::string DeviceUtility::GetiOSBuildNumber() {
    return Forward(std::string(), [](auto& b) { return b.GetiOSBuildNumber(); });
}
void DeviceUtility::MakeIOSNSLog(const std::string& message) {
    ForwardVoid([&](auto& b) { b.MakeIOSNSLog(message); });
}
bool DeviceUtility::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    // An empty callback is refused before CheckInstance, so it neither makes a bridge nor reaches
    // the list of waiting callbacks, where calling it would throw.
    if (!callback) return false;
    return Forward(false, [&](auto& b) { return b.RequestAdvertisingIdentifierAsync(std::move(callback)); });
}

void DeviceUtility::DismissKeyboard() {
    ForwardVoid([](auto& b) { b.DismissKeyboard(); });
}

void DeviceUtility::ResetForTests() {
    // Replacing the whole slot also turns the simulated switch off, so a test that wants the
    // simulated bridge has to set it again before its next call.
    Slot() = BridgeSlot{};
    Internal::DeviceUtilitySimulated::ResetAdvertisingIdAnswer();
}

} // namespace Tessal::Common::Plugins::DeviceUtility
