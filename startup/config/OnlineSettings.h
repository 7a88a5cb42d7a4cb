#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/containers/OrderedMap.h"
#include "localization/hooks/OnlineSettingsLookup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The legacy remote configuration: a flat table of text keys and values that the
// settings service sends as one document, read by key through typed lookups that
// take the caller's default. The table is downloaded when asked (start-up and each
// refresh interval), accepted only when the reply's first line carries the expected
// check value, and cached in a slot file so the next launch starts on it.
//
// Document: line 1 is the check value (SHA-1 of the trimmed body followed by the
// build's salt, 40 hex digits in either case); the rest is "[key] value" entries.
// The service is reached only over https on the build's own address, so the
// transport proves where the document came from; the check is kept because the
// service signs with it. A failed or rejected download never changes the table.
// Main thread only.
namespace Info {

class OnlineSettings : public IOnlineSettingsLookup {
public:
    static constexpr const char* DISABLED_SETTING = "disabled";
    static constexpr const char* PLATFORM = "android";
    static constexpr const char* URL = "/newonlinesettings.php";
    static constexpr char LINEBREAK_CHARS[2] = {'\n', '\r'};
    static constexpr int32_t FILEFORMAT_VERSION = 1;
    static constexpr const char* CACHE_FILE_NAME = "onlinesettings";
    static constexpr const char* DOWNLOADER_NAME = "OnlineSettingsDownloader";
    // The document is kilobytes; a larger reply is refused.
    static constexpr size_t kMaxReplyBytes = size_t{4} << 20;
    // Characters of a refused reply that the log shows.
    static constexpr size_t kLoggedReplyChars = 200;
    // Wall-clock seconds the download may take (a silent server otherwise holds it).
    static inline float DownloadTimeoutSeconds = 30;

    // Made on first use, from the cache file.
    static OnlineSettings& instance();
    static bool isInstanced();
    // Forgets the instance and its downloader (tests; the next instance reads the cache again).
    static void ResetForTests();

    const OrderedMap<std::string, std::string>& rawSettings() const { return _settings; }
    bool isDownloading() const { return _isDownloading; }
    // Starts a download unless one is running.
    void DownloadNow();

    // Raised at the end of every download attempt, while isDownloading is still true.
    [[nodiscard]] engine::Connection AddOnFinishedDownloadingOnlineSettingsHandler(std::function<void()> handler) {
        return _onFinishedDownloadingOnlineSettingsHandler.Subscribe(std::move(handler));
    }
    // Whether the service could be reached, after every real download: the game's
    // online or offline signal.
    engine::Event<bool> onOnlineSettingsDownloadResult;

    // Typed lookups by exact key: the default when the key is missing, and the
    // default with an error logged when the value does not parse as the type.
    int32_t GetValue(std::string_view key, int32_t defaultValue);
    uint32_t GetValue(std::string_view key, uint32_t defaultValue);
    float GetValue(std::string_view key, float defaultValue);
    double GetValue(std::string_view key, double defaultValue);
    bool GetValue(std::string_view key, bool defaultValue);
    // The stored text as it is, also when empty.
    std::string GetValue(std::string_view key, std::string_view defaultValue) override;
    std::string GetValue(std::string_view key, const char* defaultValue) {
        return GetValue(key, std::string_view(defaultValue));
    }
    std::string GetValue(std::string_view key, const std::string& defaultValue) {
        return GetValue(key, std::string_view(defaultValue));
    }
    bool TryGetValue(std::string_view key, std::string& valueString) override;
    bool HasValue(std::string_view key) override;
    // An address setting: its value when it is an https address on an allowed host,
    // else `builtIn` (with an error when the setting was present but refused).
    std::string GetAllowedUrl(std::string_view key, std::string_view builtIn);

    static std::string GetCurrentPlatform() { return PLATFORM; }
    // "iOS" for "ios", otherwise the key with its first letter in upper case.
    static std::string GetCurrentPlatformPretty();
    const std::optional<std::string>& GetChecksumToShow() const { return _checksumToShow; }

    // The document's parts, public for the tests of the service's format.
    static bool ValidateChecksum(std::string_view response);
    static std::string ComputeChecksum(std::string_view body);
    static OrderedMap<std::string, std::string> Parse(std::string_view document);
    static std::string GetSaveDataPath();
    // The address of a download, with every query value escaped.
    static std::string BuildRequestUrl();

private:
    OnlineSettings();

    engine::Routine DownloadRoutine();
    void HandleReply(std::string_view reply);
    void SetCurrentChecksum(std::string_view response);
    void SaveToFile();
    void LoadFromFile();
    void LogLookupError(std::string_view key, std::string_view value);
    template <typename T>
    T GetNumber(std::string_view key, T defaultValue);

    OrderedMap<std::string, std::string> _settings;
    bool _isDownloading = false;
    engine::Ref<engine::GameObject> _downloadObject;
    engine::Event<> _onFinishedDownloadingOnlineSettingsHandler;
    std::optional<std::string> _checksumToShow;
};

} // namespace Info
