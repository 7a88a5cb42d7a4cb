#pragma once
#include "engine/scene/Behaviour.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/IDeviceUtilityPlatformBridge.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device bridge of a desktop standing in for a phone (the headless game): the
// folders are the engine's application folders, the locale is the process's
// current culture, the figures a desktop cannot tell are the unknown values, and
// the native dialog is kept on this component until the player presses one of
// its buttons (there is no screen to draw it on). One dialog at a time.
namespace Tessal::Common::Plugins::DeviceUtility::Internal {

class DeviceUtilitySimulated final : public engine::Behaviour, public IDeviceUtilityPlatformBridge {
public:
    static constexpr const char* ASSETS_FOLDER = "Assets";
    static constexpr const char* EDITOR_CACHE_FOLDER = "EditorCache";
    static inline float MINIMUM_INCHES_REQUIRED_FOR_TABLET = 6.5f;
    static constexpr int32_t SIMULATED_ANDROID_BUNDLE_VERSION_CODE = 1;
    static constexpr int32_t SIMULATED_ANDROID_API_LEVEL = 8;
    static constexpr bool SIMULATED_IOS_OTHER_AUDIO_PLAYING = false;
    static constexpr const char* CALLBACK_RECEIVER_NAME = "DeviceUtility Receiver";
    static constexpr const char* kBundleVersion = "1.1";
    static constexpr const char* kBundleIdentifier = "com.tessal.orvanesimulated";
    // Where the desktop keeps its machine identity.
    static constexpr const char* kMachineIdPath = "/etc/machine-id";

    // The component already in the loaded scenes, else a new one on an unsaved
    // object "DeviceUtility Receiver" under the dynamic managers folder.
    static DeviceUtilitySimulated* CreatePlugin();

    std::string GetAndroidAdvertisingID() const { return {}; }

    // The data folder with its last component named "Assets" (only that one)
    // swapped for "EditorCache".
    static std::string UserDataPathFor(std::string_view dataPath);
    // "en-US" for the invariant culture, a "ll-RR" name as it is, else the
    // two-letter language, else "en-US".
    static std::string LocaleFor(const CultureInfo& culture);
    // The first four numbers of a kernel release text, joined by dots, 0 for those missing.
    static std::string OSVersionFor(std::string_view release);
    // A stable identifier derived from the machine's identity and this app, so the
    // raw machine id never leaves the process; empty without an identity.
    static std::string DeviceIdentifierFor(std::string_view machineId);
    static bool IsTabletScreen(int32_t width, int32_t height, float dpi);
    // The value of a "Name:   1234 kB" line of a /proc status text, in MB; -1 without it.
    static int32_t MegabytesOfField(std::string_view status, std::string_view name);

    // The dialog on screen and its buttons as laid out: the dismiss label, then the
    // second optional label, then the first, each one only when given.
    bool isShowingPopup() const { return _showingPopup; }
    const std::string& popupTitle() const { return _titleText; }
    const std::string& popupMessage() const { return _messageText; }
    std::vector<std::string> popupButtons() const;
    // The player presses the button at `index` of popupButtons(); false when there is none.
    bool PressPopupButton(size_t index);
    // The desktop clipboard of this process.
    static const std::string& clipboardText();

    void SetDeviceUtilityDebugEnabled(bool) override {}
    std::string GetUserDataPath() override;
    std::string GetCachePath() override;
    std::string GetDeviceIdentifier() override;
    std::string GetBundleVersion() override;
    std::string GetBundleIdentifier() override { return kBundleIdentifier; }
    std::string GetLocale() override;
    std::string GetUnfilteredLocale() override;
    std::string GetOSVersion() override;
    std::string GetOSIdentifier() override;
    std::string GetBuildIdentifier() override { return GetOSIdentifier(); }
    void SetKeyboardReturnType(int32_t) override {}
    void ShowNativePopup(const std::string& title, const std::string& message, const std::string& dismissButton,
                         const std::optional<std::string>& positiveButton,
                         const std::optional<std::string>& negativeButton, DismissCallback onDismissed) override;
    void SetDeviceClipBoard(const std::string& text) override;
    // The desktop's real figures, in MB: the memory the machine has available, and
    // the memory this process holds resident now and at most so far. The desktop
    // sets no limit: 0.
    int32_t GetDeviceFreeMemory() override;
    int32_t GetCurrentMemoryUsage() override;
    int32_t GetPeakMemoryUsage() override;
    int32_t GetMemoryUsageLimit() override { return 0; }
    int32_t GetBatteryLevel() override { return -1; }
    float GetBatteryTemperature() override { return -1.0f; }
    int32_t GetFreeDiskSpace() override { return -1; }
    int32_t GetTotalDiskSpace() override { return -1; }
    int32_t GetFreeSDCardSpace() override { return -1; }
    int32_t GetTotalSDCardSpace() override { return -1; }
    bool hasPhysicalBackButton() override { return true; }
    bool CanWeSendUserToAppSettings() override { return false; }
    void SendUserToAppSettings() override {}
    bool IsTablet() override;
    std::string GetAndroidExternalSavePath() override;
    int32_t GetAndroidApiLevel() override;
    // The API level the simulated phone reports (the headless game's switch); none:
    // SIMULATED_ANDROID_API_LEVEL.
    static void SetAndroidApiLevel(std::optional<int32_t> level);
    // The game version the simulated phone reports (the headless game's switch; a
    // fresh save records it as the first installed one); none: kBundleVersion.
    static void SetBundleVersion(std::optional<std::string> version);
    int32_t GetAndroidVersionCode() override { return SIMULATED_ANDROID_BUNDLE_VERSION_CODE; }
    bool isKindleDevice() override { return false; }
    int32_t GetAndroidTopCutout() override { return 0; }
    int32_t GetAndroidBottomCutout() override { return 0; }
    bool GetIOSOtherAudioPlaying() override { return SIMULATED_IOS_OTHER_AUDIO_PLAYING; }
    std::string GetUserLibraryPathiOS() override { return {}; }
    std::string GetUserDocumentsPathiOS() override { return {}; }
    std::string GetUserTempPathiOS() override { return {}; }
    std::string GetiOSBuildNumber() override { return {}; }
    void MakeIOSNSLog(const std::string&) override {}
    void DismissKeyboard() override {}
    bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) override;

    // What the simulated device answers an advertising-id request with; by default
    // an identifier made from the device identifier, with tracking allowed.
    struct AdvertisingIdAnswer {
        enum class Kind { Identifier, Failure, NotSupported } kind = Kind::Identifier;
        std::string advertisingId; // empty: the one made from the device identifier
        bool trackingEnabled = true;
        std::string error = "The advertising identifier is not available";
    };
    static void SetAdvertisingIdAnswer(AdvertisingIdAnswer answer);
    static void ResetAdvertisingIdAnswer() { SetAdvertisingIdAnswer({}); }

private:
    void ClearPopup();

    DismissCallback _simulatedOnDismissed;
    bool _showingPopup = false;
    std::string _titleText;
    std::string _messageText;
    std::string _dismissText;
    std::optional<std::string> _optionalButton1Text;
    std::optional<std::string> _optionalButton2Text;
};

} // namespace Tessal::Common::Plugins::DeviceUtility::Internal
