#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Info {
class OnlineSettings;
}

// How the maker's own analytics pipeline runs: whether it is on, where it uploads,
// the sampling threshold, the flush rules, the log's sizes and the upload's signing
// key. The key is the build's (MAKER_ANALYTICS_KEY): it tells the backend which
// client sends, nothing more, since anyone holding a build can read it; it is kept
// in memory only, copied (never shared) between records and never logged. Main thread.
namespace VARNOK::Components::Analytics::Integration {

class AnalyticsSettings {
public:
    static constexpr float MaxLiveSamplingThreshold = 0.1f;
    static constexpr size_t KeyLength = 30;
    // A flush count of -1 switches its rule off.
    static constexpr int32_t Undefined = -1;

    AnalyticsSettings();

    // The build's signing key: empty when it is not configured or not 30 bytes of Base64.
    const std::vector<uint8_t>& DefaultKey() const { return _defaultKey; }

    bool Enabled = false;
    bool FlushEnabled = true;
    std::string BaseURL;
    int32_t MaxGamesWithoutFlush = 10;
    int32_t GamesInSessionBeforeFirstFlush = 1;
    bool OnlyValidatedPurchases = true;
    std::string ApplicationID = "orvaneskar";
    std::string ApiVersion = "4.0";
    float WebRequestTimeoutSeconds = 60;
    int32_t SessionTimeoutSeconds = 1800;
    int32_t ChunkSizeThresholdKB = 512;
    int32_t StorageLimitKB = 2048;
    std::vector<uint8_t> Key;
    std::string UserAgentString;

    // Stored at most MaxLiveSamplingThreshold, so key sampling takes at most a tenth of the players.
    float SamplingThreshold() const { return _samplingThreshold; }
    void SetSamplingThreshold(float value);

    void SetDefaults();
    void SetCommonDefaults();
    // Every field but the API version and the build's key; the signing key's bytes are copied.
    void CopyFrom(const AnalyticsSettings& other);

    // The online settings' values over the defaults. The endpoint base is taken only
    // when it is an https address on the build's allowed hosts, else the build's own.
    void LoadFromOnlineSettings(Info::OnlineSettings& settings, std::string_view bundleVersion);
    // "<application id>/<major>.<minor>.<patch>", each part at least two digits; a
    // version with fewer than three parts is padded with "00".
    static std::string UserAgent(std::string_view applicationId, std::string_view bundleVersion);

private:
    std::vector<uint8_t> _defaultKey;
    float _samplingThreshold = 0;
};

} // namespace VARNOK::Components::Analytics::Integration
