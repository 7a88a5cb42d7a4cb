#pragma once
#include "foundation/random/containers/Range.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One built-in A/B test for this player. The player's sample (0 to 100) is fixed by
// the save's player seed and the test's identifier, so the player keeps the segment
// across launches and devices while the test's configuration stays. Whether the
// test runs, for whom and with which segments and payloads comes from the legacy
// online settings "abtest_<id>_<member>"; the test re-evaluates only when the
// "version" member changes. Main thread.
namespace ABTest {

enum class TestRange : int32_t { Tessal = 0, Varnok = 1 };

struct ABTestDataItem {
    bool forceDisable = false;
    std::string identifier;
    std::string defaultPayload;
    TestRange testRange = TestRange::Tessal;
    std::optional<std::string> debugTitle;
    std::vector<std::string> debugPayload;
};

struct ABTestData {
    static constexpr const char* ABTEST_SLOWER_REVIVE_TIMER = "slowrevivetimer";
    static constexpr const char* ABTEST_INFINITE_REVIVE = "infiniterevive";
    static constexpr const char* ABTEST_STORE_PRICE_TIER = "storepricetier";
    static constexpr const char* ABTEST_WELCOME_PACK_STICKER = "welcomepacksticker";
    // The tests the game knows, in their fixed order.
    static const std::vector<ABTestDataItem>& testData();
};

class ABTest {
public:
    static constexpr const char* ONLINESETTINGS_ABTEST_PREFIX = "abtest";
    static constexpr const char* ONLINESETTINGS_ABTEST_VERSION_KEY = "version";
    static constexpr const char* ONLINESETTINGS_ABTEST_DEFAULT_PAYLOAD_KEY = "default_payload_override";
    static constexpr const char* ONLINESETTINGS_ABTEST_ACTIVE_KEY = "active";
    static constexpr const char* ONLINESETTINGS_ABTEST_MIN_INSTALL_DATETIME_KEY = "min_install_datetime";
    static constexpr const char* ONLINESETTINGS_ABTEST_MAX_INSTALL_DATETIME_KEY = "max_install_datetime";
    static constexpr const char* ONLINESETTINGS_ABTEST_EXCLUDED_TAGS_KEY = "excluded_tags";
    static constexpr const char* ONLINESETTINGS_ABTEST_SEGMENT_OFFSET_KEY = "segment_offset";
    static constexpr const char* ONLINESETTINGS_ABTEST_SEGMENT_SIZE_KEY = "segment_size";
    static constexpr const char* ONLINESETTINGS_ABTEST_SEGMENT_PAYLOAD_KEY = "segment_payload";
    static constexpr const char* ONLINESETTINGS_ABTEST_TAG_KEY = "tag";
    static constexpr const char* ONLINESETTINGS_ABTEST_INCLUDE_ANALYTICS_SAMPLING_RANGE_KEY =
        "include_analytics_sampling_key_range";
    static constexpr const char* ONLINESETTINGS_ABTEST_EXCLUDE_ANALYTICS_SAMPLING_RANGE_KEY =
        "exclude_analytics_sampling_key_range";
    static constexpr const char* ONLINESETTINGS_ABTEST_DEBUG_ENABLE_ANALYTICS_SAMPLING_KEY_CHECK =
        "debug_enable_analytics_sampling_key_range";
    static constexpr int32_t DEFAULT_ABTEST_VERSION = 0;
    static constexpr bool DEFAULT_ABTEST_ACTIVE = false;
    static constexpr bool DEFAULT_ABTEST_DEBUG_ENABLE_ANALYTICS_SAMPLING_KEY_CHECK = false;
    static constexpr const char* DEBUG_PAYLOAD_PREFIX = "debug_payload_";

    // (0, 0.05] and (0.1, 1]; (0.05, 0.1].
    static const std::vector<FloatRange>& TESSAL_ANALYTICS_SAMPLING_KEY_TEST_RANGES();
    static const std::vector<FloatRange>& VARNOK_ANALYTICS_SAMPLING_KEY_TEST_RANGES();

    // Reads the player's seed and sampling key from the save.
    explicit ABTest(const ABTestDataItem& item);

    // Evaluates the test against the settings and the tags of the tests the player joined.
    void Update(const std::vector<std::string>& tags);

    const std::string& identifier() const { return _identifier; }
    float sample() const { return _sample; }
    int32_t segmentIndex() const { return _segmentIndex; }
    bool isForcedDisabled() const { return _isForcedDisabled; }
    bool isActive() const { return _isActive; }
    // Meaningful while active.
    const std::string& payload() const { return _payload; }
    const std::string& defaultPayload() const { return _defaultPayload; }
    const std::string& tag() const { return _tag; }

    // Payload texts read as a type: "true"/"false" in any case; invariant integers.
    static std::optional<bool> ReadBool(std::string_view text);
    static std::optional<uint32_t> ReadUInt(std::string_view text);
    static std::optional<int32_t> ReadInt(std::string_view text);
    // The payload read as the type, or `defaultValue` when it does not read.
    bool GetPayload(bool defaultValue) const;
    uint32_t GetPayload(uint32_t defaultValue) const;
    int32_t GetPayload(int32_t defaultValue) const;

    // "abtest_" + identifier + "_" + key.
    static std::string GetOnlineSettingsKey(std::string_view identifier, std::string_view key);
    // Every piece a number (invariant float style), else none; an empty text is none.
    static std::optional<std::vector<float>> ParseFloatList(std::string_view text, char separator);
    // The first two numbers of the list as (low, high]; none without two.
    static std::optional<FloatRange> ParseKeyRange(std::string_view text, char separator);
    const std::vector<FloatRange>& GetAnalyticsSamplingKeyTestRanges() const;
    bool IsCheckForAnalyticsSamplingKeyRangeEnabled() const;
    bool IsExcludedByAnalyticsSamplingKeyTestRanges() const;
    bool IsExcludedByExcludeAnalyticsSamplingKeyRange() const;
    bool IsExcludedByIncludeAnalyticsSamplingKeyRange() const;
    bool HasDebugPayload() const;
    std::string GetDebugPayload() const;
    void EnableDebugPayload(std::string_view value);
    void DisableDebugPayload();
    static std::string RangesToText(const std::vector<FloatRange>& ranges);

    // The sample of a player seed in a test: SHA-256 of seed + identifier, its first
    // four bytes seed MT19937, whose first output is scaled to 0..100 in single precision.
    static float ComputeSample(std::string_view playerSeed, std::string_view identifier);
    // "excluded_tags" pieces, trimmed, empty pieces dropped: an empty piece would
    // otherwise exclude every player.
    static std::vector<std::string> SplitTags(std::string_view text);

private:
    std::string Setting(std::string_view member) const;
    bool IsExcludedByInstallDate() const;
    bool IsExcludedByTags(const std::vector<std::string>& tags) const;
    bool TakeSegment();

    std::string _identifier;
    float _sample = 0;
    TestRange _analyticsSamplingKeyRange = TestRange::Tessal;
    float _analyticsSamplingKey = 0;
    int32_t _version = -1;
    int32_t _segmentIndex = -1;
    bool _isForcedDisabled = false;
    bool _isActive = false;
    std::string _payload;
    std::string _defaultPayload;
    std::string _tag;
};

} // namespace ABTest
