/*
 * Fills the analytics settings from defaults, from another instance or from the online settings.
 * The constructor decodes the build's signing key once, and SetCommonDefaults copies it into Key.
 * LoadFromOnlineSettings covers only part of the fields: application id, key, time-outs and size
 * limits keep what they held, so defaults have to be set before it runs. Each path puts the
 * sampling threshold through the same capped setter.
 */
#include "analytics/integration/AnalyticsSettings.h"

#include "foundation/logging/Log.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/serialization/InvariantText.h"

#include <algorithm>

namespace VARNOK::Components::Analytics::Integration {

namespace {

std::vector<uint8_t> BuildKey() {
    const std::string& text = BuildConfiguration::Get().makerAnalyticsKey;
    // A build without a key gives an empty key and no log line; text that doesn't decode to
    // KeyLength bytes also gives an empty key, but with an error logged.
    if (text.empty()) return {};
    auto bytes = Tessal::Common::Serialization::InvariantText::FromBase64(text);
    if (!bytes || bytes->size() != AnalyticsSettings::KeyLength) {
        // Only the fact: the configured text itself stays out of the log.
        Log::Analytics().LogErrorFormat("The analytics signing key of this build is not {0} bytes of Base64: "
                                        "uploads stay off",
                                        AnalyticsSettings::KeyLength);
        return {};
    }
    // Moves the bytes out of the optional, where returning *bytes would copy them.
    return std::move(*bytes);
}

// Adds zeros in front up to two characters and never cuts: "7" becomes "07", an empty part "00",
// and "123" stays.
std::string PaddedPart(std::string_view part) {
    std::string padded(part);
    if (padded.size() < 2) padded.insert(0, 2 - padded.size(), '0');
    return padded;
}

} // namespace

AnalyticsSettings::AnalyticsSettings() : _defaultKey(BuildKey()) {}

void AnalyticsSettings::SetSamplingThreshold(float value) {
    _samplingThreshold = std::min(value, MaxLiveSamplingThreshold);
}

void AnalyticsSettings::SetDefaults() {
    Enabled = false;
    FlushEnabled = true;
    BaseURL.clear();
    ApplicationID = "orvaneskar";
    UserAgentString.clear();
    SetSamplingThreshold(0);
    SetCommonDefaults();
}

void AnalyticsSettings::SetCommonDefaults() {
    ApiVersion = "4.0";
    WebRequestTimeoutSeconds = 60;
    SessionTimeoutSeconds = 1800;
    ChunkSizeThresholdKB = 512;
    StorageLimitKB = 2048;
    Key = _defaultKey;
    // The values 10, 1 and true are repeated as second arguments in LoadFromOnlineSettings, so a
    // change has to be made in both places.
    MaxGamesWithoutFlush = 10;
    GamesInSessionBeforeFirstFlush = 1;
    OnlyValidatedPurchases = true;
}

void AnalyticsSettings::CopyFrom(const AnalyticsSettings& other) {
    Enabled = other.Enabled;
    FlushEnabled = other.FlushEnabled;
    BaseURL = other.BaseURL;
    ApplicationID = other.ApplicationID;
    UserAgentString = other.UserAgentString;
    SetSamplingThreshold(other._samplingThreshold);
    MaxGamesWithoutFlush = other.MaxGamesWithoutFlush;
    GamesInSessionBeforeFirstFlush = other.GamesInSessionBeforeFirstFlush;
    OnlyValidatedPurchases = other.OnlyValidatedPurchases;
    WebRequestTimeoutSeconds = other.WebRequestTimeoutSeconds;
    SessionTimeoutSeconds = other.SessionTimeoutSeconds;
    ChunkSizeThresholdKB = other.ChunkSizeThresholdKB;
    StorageLimitKB = other.StorageLimitKB;
    Key = other.Key;
}

void AnalyticsSettings::LoadFromOnlineSettings(Info::OnlineSettings& settings, std::string_view bundleVersion) {
    Enabled = settings.GetValue("varnok_analytics_enabled", false);
    FlushEnabled = settings.GetValue("varnok_analytics_flush_enabled", true);
    SetSamplingThreshold(settings.GetValue("varnok_analytics_sampling_threshold", 0.0f));
    BaseURL = settings.GetAllowedUrl("varnok_analytics_endpoint_baseurl", BuildConfiguration::Get().makerAnalyticsUrl);
    // Uses the ApplicationID already held, as this method doesn't load one.
    UserAgentString = UserAgent(ApplicationID, bundleVersion);
    MaxGamesWithoutFlush = settings.GetValue("varnok_analytics_max_games_without_flush", int32_t{10});
    GamesInSessionBeforeFirstFlush =
        settings.GetValue("varnok_analytics_games_in_session_before_first_flush", int32_t{1});
    OnlyValidatedPurchases = settings.GetValue("varnok_analytics_only_validated_purchases", true);
}

std::string AnalyticsSettings::UserAgent(std::string_view applicationId, std::string_view bundleVersion) {
    std::string parts[3];
    size_t start = 0;
    for (int part = 0; part < 3 && start <= bundleVersion.size(); ++part) {
        size_t dot = bundleVersion.find('.', start);
        if (dot == std::string_view::npos) dot = bundleVersion.size();
        parts[part] = std::string(bundleVersion.substr(start, dot - start));
        start = dot + 1;
    }
    return std::string(applicationId) + "/" + PaddedPart(parts[0]) + "." + PaddedPart(parts[1]) + "." +
           PaddedPart(parts[2]);
}

} // namespace VARNOK::Components::Analytics::Integration
