/*
 * Decides whether one player takes part in one A/B test and which payload the player gets. The
 * constructor fixes the sample and sampling key; Update reads the test's online settings, runs the
 * exclusion filters and, for a player who passes them, picks the segment holding the sample. That
 * segment's position also selects the payload, which the typed getters read as a bool or an
 * integer. A debug payload in PlayerPrefs overrides all of this. Results stay in the object
 * between updates, so callers check isActive() before they use the payload.
 */
#include "startup/config/ABTest.h"

#include "engine/resources/PlayerPrefs.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/random/analytics/MTRandomGen.h"
#include "foundation/random/analytics/VarnokRandom.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/DateTime.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace ABTest {

namespace InvariantText = Tessal::Common::Serialization::InvariantText;
using Info::OnlineSettings;
using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Utility::Checksum;
using Tessal::Common::Utility::StringUtility;

namespace {

// Invariant integer style: blanks around, a leading sign.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    // Parsing in 64 bits and then checking the range rejects a value too large for T instead of
    // wrapping it: 4294967296 reads as none for uint32_t, where a bare cast would give 0.
    if constexpr (std::is_signed_v<T>) {
        std::optional<int64_t> value = InvariantText::ParseInt64(text);
        if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max()) return {};
        return static_cast<T>(*value);
    } else {
        std::optional<uint64_t> value = InvariantText::ParseUInt64(text);
        if (!value || *value > std::numeric_limits<T>::max()) return {};
        return static_cast<T>(*value);
    }
}

std::optional<bool> ParseBool(std::string_view text) {
    text = StringExtensions::Trim(text);
    const std::string lower = StringExtensions::ToLowerInvariant(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

} // namespace

const std::vector<ABTestDataItem>& ABTestData::testData() {
    static const std::vector<ABTestDataItem> data = {
        {false, ABTEST_SLOWER_REVIVE_TIMER, "8", TestRange::Tessal, std::nullopt, {}},
        {false,
         ABTEST_INFINITE_REVIVE,
         "D_3",
         TestRange::Tessal,
         "Infinite Revive A/B Test",
         {"A_50", "B_50", "C_2", "D_2"}},
        {false, ABTEST_STORE_PRICE_TIER, "C", TestRange::Tessal, "A/B Test Price Tier", {"A", "B", "C"}},
        {false, ABTEST_WELCOME_PACK_STICKER, "A", TestRange::Tessal, "A/B Test Welcome Pack Sticker", {"A", "C"}},
    };
    return data;
}

// The gap between the two ranges is the Varnok range below: a sampling key of 0.07 fails here and
// passes there, and no key passes both sets.
const std::vector<FloatRange>& ABTest::TESSAL_ANALYTICS_SAMPLING_KEY_TEST_RANGES() {
    static const std::vector<FloatRange> ranges = {FloatRange(0.0f, 0.05f), FloatRange(0.1f, 1.0f)};
    return ranges;
}

const std::vector<FloatRange>& ABTest::VARNOK_ANALYTICS_SAMPLING_KEY_TEST_RANGES() {
    static const std::vector<FloatRange> ranges = {FloatRange(0.05f, 0.1f)};
    return ranges;
}

// Seed and sampling key are read from the save only here, so a change of the save's data needs a
// new object. The forceDisable flag is stored, but Update does not consult it.
ABTest::ABTest(const ABTestDataItem& item)
    : _identifier(item.identifier), _sample(ComputeSample(AnalyticsSave::abTestPlayerSeed(), item.identifier)),
      _analyticsSamplingKeyRange(item.testRange), _analyticsSamplingKey(AnalyticsSave::analyticsSamplingKey()),
      _isForcedDisabled(item.forceDisable), _defaultPayload(item.defaultPayload) {}

float ABTest::ComputeSample(std::string_view playerSeed, std::string_view identifier) {
    std::string text(playerSeed);
    text += identifier;
    std::vector<uint8_t> digest = Checksum::ComputeSHA256(std::string_view(text));
    // The first byte is the highest: digest bytes 01 02 03 04 give the seed 0x01020304. Another
    // byte order would move players to other segments.
    const uint32_t seed =
        (uint32_t{digest[0]} << 24) | (uint32_t{digest[1]} << 16) | (uint32_t{digest[2]} << 8) | uint32_t{digest[3]};
    VARNOK::Components::Analytics::VarnokRandom random(
        std::make_shared<VARNOK::Components::Analytics::MTRandomGen>(seed));
    return random.NextFloat() * 100.0f;
}

std::string ABTest::GetOnlineSettingsKey(std::string_view identifier, std::string_view key) {
    return std::string(ONLINESETTINGS_ABTEST_PREFIX) + "_" + std::string(identifier) + "_" + std::string(key);
}

std::string ABTest::Setting(std::string_view member) const {
    return OnlineSettings::instance().GetValue(GetOnlineSettingsKey(_identifier, member), "");
}

void ABTest::Update(const std::vector<std::string>& tags) {
    // A debug payload skips settings, filters and segments, and leaves _tag and _segmentIndex as
    // they were, empty and -1 in a new test.
    if (HasDebugPayload()) {
        _isActive = true;
        _payload = GetDebugPayload();
        // With -1 stored, the first Update after the debug payload is deleted sees a different
        // version, such as the default 0, and evaluates the test again.
        _version = -1;
        return;
    }
    OnlineSettings& settings = OnlineSettings::instance();
    const int32_t version =
        settings.GetValue(GetOnlineSettingsKey(_identifier, ONLINESETTINGS_ABTEST_VERSION_KEY), DEFAULT_ABTEST_VERSION);
    // An unchanged version keeps the earlier result, active or not, even when other settings or
    // the tags have changed. A new object holds -1, so its first Update evaluates even at the
    // default version 0.
    if (version == _version) return;
    _version = version;
    // An empty override keeps the current default payload. This precedes the active check, so an
    // inactive test takes its override too.
    if (std::string payload = Setting(ONLINESETTINGS_ABTEST_DEFAULT_PAYLOAD_KEY); !payload.empty())
        _defaultPayload = std::move(payload);
    _isActive =
        settings.GetValue(GetOnlineSettingsKey(_identifier, ONLINESETTINGS_ABTEST_ACTIVE_KEY), DEFAULT_ABTEST_ACTIVE);
    if (!_isActive) return;
    // TakeSegment must come last: it writes the segment index, payload and tag, and && stops
    // before it as soon as one filter excludes the player.
    _isActive = !IsExcludedByInstallDate() && !IsExcludedByTags(tags) &&
                !IsExcludedByAnalyticsSamplingKeyTestRanges() && !IsExcludedByExcludeAnalyticsSamplingKeyRange() &&
                !IsExcludedByIncludeAnalyticsSamplingKeyRange() && TakeSegment();
}

// Both bounds are inclusive: a player installed exactly at the minimum or maximum stays in. An
// empty or unreadable date sets no bound.
bool ABTest::IsExcludedByInstallDate() const {
    const ::DateTime installed = UserSave::firstInstallDate();
    ::DateTime bound;
    std::string min = Setting(ONLINESETTINGS_ABTEST_MIN_INSTALL_DATETIME_KEY);
    if (!min.empty() && ::DateTime::TryParse(min, bound, ::DateTimeStyles::AllowWhiteSpaces) &&
        installed.Ticks() < bound.Ticks())
        return true;
    std::string max = Setting(ONLINESETTINGS_ABTEST_MAX_INSTALL_DATETIME_KEY);
    return !max.empty() && ::DateTime::TryParse(max, bound, ::DateTimeStyles::AllowWhiteSpaces) &&
           installed.Ticks() > bound.Ticks();
}

std::vector<std::string> ABTest::SplitTags(std::string_view text) {
    std::vector<std::string> tags;
    for (std::string_view piece : StringExtensions::Split(text, ';'))
        if (std::string_view tag = StringExtensions::Trim(piece); !tag.empty()) tags.emplace_back(tag);
    return tags;
}

bool ABTest::IsExcludedByTags(const std::vector<std::string>& tags) const {
    for (const std::string& excluded : SplitTags(Setting(ONLINESETTINGS_ABTEST_EXCLUDED_TAGS_KEY)))
        if (std::ranges::find(tags, excluded) != tags.end()) return true;
    return false;
}

bool ABTest::TakeSegment() {
    std::optional<std::vector<float>> offsets = ParseFloatList(Setting(ONLINESETTINGS_ABTEST_SEGMENT_OFFSET_KEY), ';');
    std::optional<std::vector<float>> sizes = ParseFloatList(Setting(ONLINESETTINGS_ABTEST_SEGMENT_SIZE_KEY), ';');
    if (!offsets || !sizes) return false;
    const size_t count = std::min(offsets->size(), sizes->size());
    for (size_t i = 0; i < count; ++i) {
        const float low = (*offsets)[i];
        // Both ends are exclusive and the first match wins. With offsets "0;50" and sizes "20;20",
        // a sample of 12.5 takes segment 0, 62.5 takes segment 1 and 30 takes none.
        if (!(low < _sample && _sample < low + (*sizes)[i])) continue;
        _segmentIndex = static_cast<int32_t>(i);
        std::string payloads = Setting(ONLINESETTINGS_ABTEST_SEGMENT_PAYLOAD_KEY);
        if (payloads.empty()) return false;
        std::vector<std::string_view> pieces = StringExtensions::Split(payloads, ';');
        // Payloads pair with segments by position, so a matched segment without an entry leaves
        // the test inactive: two payloads serve segments 0 and 1, not 2.
        if (pieces.size() <= i) return false;
        _payload = std::string(pieces[i]);
        _tag = std::string(StringExtensions::Trim(OnlineSettings::instance().GetValue(
            GetOnlineSettingsKey(_identifier, ONLINESETTINGS_ABTEST_TAG_KEY), std::string_view(_identifier))));
        return true;
    }
    return false;
}

// One unreadable piece discards the whole list, so positions cannot shift: "10;x;30" gives none,
// not {10, 30}.
std::optional<std::vector<float>> ABTest::ParseFloatList(std::string_view text, char separator) {
    std::vector<float> numbers;
    for (std::string_view piece : StringExtensions::Split(text, separator)) {
        // Float style has no group separators.
        if (piece.find(',') != std::string_view::npos) return std::nullopt;
        std::optional<double> value = InvariantText::ParseDouble(piece);
        if (!value) return std::nullopt;
        numbers.push_back(static_cast<float>(*value));
    }
    return numbers;
}

std::optional<FloatRange> ABTest::ParseKeyRange(std::string_view text, char separator) {
    std::optional<std::vector<float>> numbers = ParseFloatList(text, separator);
    // Numbers after the second are ignored. The callers split at '-', so a bound cannot carry a
    // minus sign; "0.2-0.5" gives (0.2, 0.5].
    if (!numbers || numbers->size() < 2) return std::nullopt;
    return FloatRange((*numbers)[0], (*numbers)[1]);
}

const std::vector<FloatRange>& ABTest::GetAnalyticsSamplingKeyTestRanges() const {
    static const std::vector<FloatRange> none;
    switch (_analyticsSamplingKeyRange) {
    case TestRange::Tessal:
        return TESSAL_ANALYTICS_SAMPLING_KEY_TEST_RANGES();
    case TestRange::Varnok:
        return VARNOK_ANALYTICS_SAMPLING_KEY_TEST_RANGES();
    }
    // Reached only for a value outside the enum. The empty list matches no key, so an enabled
    // check then excludes the player.
    return none;
}

// While Globals::DEBUG is false the check is on whatever the setting says; while it is true, the
// setting decides and defaults to off.
bool ABTest::IsCheckForAnalyticsSamplingKeyRangeEnabled() const {
    return OnlineSettings::instance().GetValue(
               GetOnlineSettingsKey(_identifier, ONLINESETTINGS_ABTEST_DEBUG_ENABLE_ANALYTICS_SAMPLING_KEY_CHECK),
               DEFAULT_ABTEST_DEBUG_ENABLE_ANALYTICS_SAMPLING_KEY_CHECK) ||
           !Globals::DEBUG;
}

bool ABTest::IsExcludedByAnalyticsSamplingKeyTestRanges() const {
    if (!IsCheckForAnalyticsSamplingKeyRangeEnabled()) return false;
    return std::ranges::none_of(GetAnalyticsSamplingKeyTestRanges(), [this](const FloatRange& range) {
        return range.IsValueWithinRange(_analyticsSamplingKey);
    });
}

// An unreadable range excludes nobody, here and in the include check below, which drops the keys
// outside its range.
bool ABTest::IsExcludedByExcludeAnalyticsSamplingKeyRange() const {
    std::optional<FloatRange> range =
        ParseKeyRange(Setting(ONLINESETTINGS_ABTEST_EXCLUDE_ANALYTICS_SAMPLING_RANGE_KEY), '-');
    return range && range->IsValueWithinRange(_analyticsSamplingKey);
}

bool ABTest::IsExcludedByIncludeAnalyticsSamplingKeyRange() const {
    std::optional<FloatRange> range =
        ParseKeyRange(Setting(ONLINESETTINGS_ABTEST_INCLUDE_ANALYTICS_SAMPLING_RANGE_KEY), '-');
    return range && !range->IsValueWithinRange(_analyticsSamplingKey);
}

// The key's presence decides, not its text, so an empty debug payload overrides as well.
bool ABTest::HasDebugPayload() const {
    return engine::PlayerPrefs::HasKey(DEBUG_PAYLOAD_PREFIX + _identifier);
}

std::string ABTest::GetDebugPayload() const {
    return engine::PlayerPrefs::GetString(DEBUG_PAYLOAD_PREFIX + _identifier);
}

void ABTest::EnableDebugPayload(std::string_view value) {
    engine::PlayerPrefs::SetString(DEBUG_PAYLOAD_PREFIX + _identifier, value);
}

void ABTest::DisableDebugPayload() {
    engine::PlayerPrefs::DeleteKey(DEBUG_PAYLOAD_PREFIX + _identifier);
}

std::string ABTest::RangesToText(const std::vector<FloatRange>& ranges) {
    return StringUtility::ArrayToString(ranges, ", ");
}

std::optional<bool> ABTest::ReadBool(std::string_view text) {
    return ParseBool(text);
}

std::optional<uint32_t> ABTest::ReadUInt(std::string_view text) {
    return ParseInteger<uint32_t>(text);
}

std::optional<int32_t> ABTest::ReadInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

// Reads _payload whether or not the test is active. An earlier payload is not cleared when the
// test turns inactive, so the caller must ask isActive() first.
bool ABTest::GetPayload(bool defaultValue) const {
    return ReadBool(_payload).value_or(defaultValue);
}

uint32_t ABTest::GetPayload(uint32_t defaultValue) const {
    return ReadUInt(_payload).value_or(defaultValue);
}

int32_t ABTest::GetPayload(int32_t defaultValue) const {
    return ReadInt(_payload).value_or(defaultValue);
}

} // namespace ABTest
