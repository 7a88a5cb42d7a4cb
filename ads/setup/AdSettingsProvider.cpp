/*
 * Turns the online settings into what the ad system asks for: the providers of each waterfall,
 * their cache ids per slot, provider configurations, time and impression limits, and whether a
 * location or slot is available. Cache ids are parsed into one table per ad type, shared by all
 * lookups. GetPriorityList reloads its type's table on each call outside debug mode, while the
 * cache id lookups load it only when it is empty. Pointers returned by those lookups lead into the
 * tables and must not be kept across a reload. The debug switches replace the waterfalls from the
 * settings with lists of enabled tiers.
 */
#include "ads/setup/AdSettingsProvider.h"

#include "ads/core/AbstractAdProvider.h"
#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdConstants.h"
#include "ads/setup/AdLocations.h"
#include "engine/loop/Debug.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/DeviceInfo.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "storage/serialization/InvariantText.h"

#include <algorithm>
#include <limits>

namespace {

using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Common::Ads::AdProviderInfo;
using Tessal::Common::Ads::AdSystemLog;
using Tessal::Common::Extensions::StringExtensions;
namespace InvariantText = Tessal::Common::Serialization::InvariantText;

Info::OnlineSettings& Settings() {
    return Info::OnlineSettings::instance();
}

std::string Fill(const char* format, const std::string& a, const std::string& b = {}) {
    // a takes the place of {0} and b that of {1}; a format with one placeholder leaves b out.
    return engine::FormatIndexed(format, {a, b});
}

// The member's name as settings keys and messages spell it.
std::string TypeName(AdType type) {
    switch (type) {
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::Video:
        return "Video";
    }
    // A value outside the two members is spelt as its number.
    return std::to_string(static_cast<int32_t>(type));
}

std::string Lower(std::string_view text) {
    return StringExtensions::ToLowerInvariant(text);
}

// A settings text without its line breaks: CR LF pairs, then LFs (a CR of its own stays).
std::string WithoutLineBreaks(const std::string& text) {
    std::string flat;
    flat.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        // Drops the CR of a CR LF pair. The test at > start also keeps at - 1 in range when the
        // text begins with LF. In "a\r\nb\nc" the LF at 2 gives end 1 and the piece "a", the LF at
        // 4 gives "b", and the tail "c" completes "abc".
        const size_t end = at > start && text[at - 1] == '\r' ? at - 1 : at;
        flat.append(text, start, end - start);
        start = at + 1;
    }
    flat.append(text, start, std::string::npos);
    return flat;
}

// The non-empty pieces of a text without line breaks, viewing it.
std::vector<std::string_view> Lines(const std::string& flat, char separator) {
    // The caller has to keep flat alive and unchanged while it uses the views.
    return StringExtensions::Split(flat, separator, StringSplitOptions::RemoveEmptyEntries);
}

std::string Joined(const std::vector<std::string_view>& parts) {
    return Tessal::Common::Utility::StringUtility::ArrayToString(parts, ", ");
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    // Parsed as 64 bits first, so the range can be checked before narrowing: 2147483647 passes,
    // 2147483648 gives nullopt.
    std::optional<int64_t> value = InvariantText::ParseInt64(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::shared_ptr<AdProviderInfo> TableEntry(const char* id, const char* debugId, int32_t priority) {
    auto entry = std::make_shared<AdProviderInfo>();
    entry->weight = 100;
    entry->priority = priority;
    entry->providerID = id;
    // For "inmobi" the tier becomes "inmobi_default".
    entry->providerTier = std::string(id) + "_default";
    entry->debugID = debugId;
    return entry;
}

std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<AdProviderInfo>>& table) {
    // Keeps the first occurrence of each id, so the result follows the table's order without
    // duplicates.
    std::vector<std::string> ids;
    for (const auto& entry : table)
        if (std::find(ids.begin(), ids.end(), entry->providerID) == ids.end()) ids.push_back(entry->providerID);
    return ids;
}

bool IsChinese() {
    engine::SystemLanguage language = engine::Application::systemLanguage();
    // The engine has three values for Chinese, and each of them counts.
    return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified ||
           language == engine::SystemLanguage::ChineseTraditional;
}

std::unordered_map<std::string, AdType>& MappedAdTypesForLocations() {
    // A location's type is const, so a remembered entry cannot go stale; only ResetForTests
    // empties the map.
    static std::unordered_map<std::string, AdType> memo;
    return memo;
}

} // namespace

// The provider tables.

const std::vector<std::shared_ptr<AdProviderInfo>>& AdSettingsProvider::allInterstitialProviders() {
    // Made once and shared: the entries are pointers to mutable objects, so a change through one
    // is seen by every later caller. The priorities leave out 5.
    static const std::vector<std::shared_ptr<AdProviderInfo>> table = {
        TableEntry("supersonic", "su", 1), TableEntry("inmobi", "in", 2),   TableEntry("chartboost", "ch", 3),
        TableEntry("facebook", "fa", 4),   TableEntry("mobvista", "mo", 6), TableEntry("superawesome", "sa", 7),
        TableEntry("admob", "am", 8),
    };
    return table;
}

const std::vector<std::shared_ptr<AdProviderInfo>>& AdSettingsProvider::allVideoProviders() {
    // Holds every interstitial provider as well, with the same debug id, and adds adcolony, tapjoy
    // and vungle.
    static const std::vector<std::shared_ptr<AdProviderInfo>> table = {
        TableEntry("supersonic", "su", 1), TableEntry("adcolony", "ad", 2), TableEntry("tapjoy", "ta", 3),
        TableEntry("inmobi", "in", 4),     TableEntry("vungle", "vu", 5),   TableEntry("chartboost", "ch", 6),
        TableEntry("facebook", "fa", 7),   TableEntry("mobvista", "mo", 8), TableEntry("superawesome", "sa", 9),
        TableEntry("admob", "am", 10),
    };
    return table;
}

const std::vector<std::string>& AdSettingsProvider::interstitialProviderIDs() {
    // Worked out once from the table. The order matters when cache ids are loaded: providers are
    // parsed in this order, and a later definition of a tier replaces an earlier one.
    static const std::vector<std::string> ids = IdsOf(allInterstitialProviders());
    return ids;
}

const std::vector<std::string>& AdSettingsProvider::videoProviderIDs() {
    static const std::vector<std::string> ids = IdsOf(allVideoProviders());
    return ids;
}

// Waterfalls.

std::vector<std::shared_ptr<AdProviderInfo>>
AdSettingsProvider::GetPriorityList(const std::string& waterfallID, AdType adType,
                                    const AdCacheSlotInfo* adCacheSlotInfo) {
    // With the debug switch of this type on, the list is made from the enabled tiers; the
    // waterfall id and the slot play no part.
    if ((adType == AdType::Interstitial && Globals::DEBUG_INTERSTITIAL_PROVIDERS) ||
        (adType == AdType::Video && Globals::DEBUG_VIDEOADS_PROVIDERS))
        return GetDebugPriorityList(adType);

    std::vector<std::shared_ptr<AdProviderInfo>> list;
    // Reloaded on every call, so the tiers checked below fit the current settings and age
    // restriction. Without any definition no entry could pass, so the list stays empty.
    if (!TryGettingCacheIdDefinitionsFromOnlineSettings(adType)) {
        AdSystemLog::LogError("Failed to get cache id definitions when creating priority list for waterfall " +
                              waterfallID);
        return list;
    }

    std::string listId = waterfallID;
    std::string text;
    if (!Settings().TryGetValue(listId, text)) {
        // A waterfall without its own list falls back to the list of its ad type, and listId moves
        // along so that the messages name the list that was read. A list that exists but is empty
        // does not fall back.
        listId = GetWaterfallID(adType);
        if (!Settings().TryGetValue(listId, text)) text.clear();
    }
    if (text.empty()) {
        AdSystemLog::LogError("Priority list ID: " + listId + " was not found in online settings!");
        return list;
    }
    // Has to outlive pieces, parts and numbers, which are views into it.
    const std::string flat = WithoutLineBreaks(text);
    const std::vector<std::string_view> pieces = Lines(flat, PRIORITY_LIST_PROVIDER_SEPARATOR);
    if (pieces.empty()) {
        AdSystemLog::LogError("Priority list ID: " + listId + " has no content!");
        return list;
    }

    const CacheIdDefinitions& definitions = GetCacheIdDefinitionsForAdType(adType);
    const std::vector<std::string>& validIds = adType == AdType::Video ? videoProviderIDs() : interstitialProviderIDs();
    // Each piece is a tier followed by its priority and weight. A piece that fails a check is
    // logged and skipped, so one bad entry does not cost the whole list.
    for (std::string_view piece : pieces) {
        const std::vector<std::string_view> parts =
            StringExtensions::Split(piece, PRIORITY_LIST_PROVIDER_COMPONENTS_SEPARATOR);
        if (parts.size() < 2) {
            AdSystemLog::LogError("The provider information: '" + Joined(parts) +
                                  "' is not formatted correctly in online settings");
            continue;
        }
        const std::string tier(parts[0]);
        auto defined = definitions.find(tier);
        if (defined == definitions.end()) {
            AdSystemLog::LogWarning("The provider tier: " + tier + " in the list: " + listId +
                                    " does not have a cache id definition");
            continue;
        }
        // The tier exists but has no id for this slot, so there would be nothing to request for
        // it. The slot is matched by its pointer.
        if (!defined->second.contains(adCacheSlotInfo)) {
            AdSystemLog::LogWarning("The provider tier: " + tier + " in the list: " + listId +
                                    " does not have a cache id defined for Ad cache slot : " +
                                    (adCacheSlotInfo ? adCacheSlotInfo->id : std::string()));
            continue;
        }
        // The provider has to be in the table of this ad type: a vungle tier passes in a video
        // list and is rejected in an interstitial one.
        const std::string providerId = GetProviderIdFromTier(tier);
        if (std::find(validIds.begin(), validIds.end(), providerId) == validIds.end()) {
            AdSystemLog::LogError("The provider with ID: " + providerId + " in the list: " + listId +
                                  " is not registered as a valid provider for ad type: " + TypeName(adType));
            continue;
        }
        const std::vector<std::string_view> numbers =
            StringExtensions::Split(parts[1], PRIORITY_LIST_PROVIDER_PRIORITY_WEIGHT_SEPARATOR);
        if (numbers.size() < 2) {
            AdSystemLog::LogError("The priority or weight of the provider: " + providerId + " in the list: " + listId +
                                  " is not formatted correctly!");
            continue;
        }
        // Text that is no number, or one outside 32 bits, drops the entry instead of turning into
        // 0.
        std::optional<int32_t> priority = ParseInt32(numbers[0]);
        std::optional<int32_t> weight = ParseInt32(numbers[1]);
        if (!priority || !weight) {
            AdSystemLog::LogError("The priority or weight of the provider: " + providerId + " in the list: " + listId +
                                  " is not the expected data type!");
            continue;
        }
        if (!AbstractAdProvider::IsProviderSupportedOnPlatform(providerId, adType)) {
            AdSystemLog::LogError("The provider with ID: " + providerId + " and adType: " + TypeName(adType) +
                                  " is not supported on this platform.");
            continue;
        }
        // debugID is not set here; GetDebugProviderId finds it by the provider id.
        auto entry = std::make_shared<AdProviderInfo>();
        entry->providerID = providerId;
        entry->priority = *priority;
        entry->weight = static_cast<float>(*weight);
        entry->providerTier = tier;
        // Entries keep the order of the text; priority and weight are carried along, not sorted
        // by.
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<std::shared_ptr<AdProviderInfo>> AdSettingsProvider::GetDebugPriorityList(AdType adType) {
    std::vector<std::shared_ptr<AdProviderInfo>> list;
    // Counts only enabled tiers, so the numbers have no gaps: with the second of three tiers off,
    // the other two get 1 and 2.
    int32_t priority = 1;
    for (const auto& [tier, enabled] : GetDebugProviderListState(adType)) {
        if (!enabled) continue;
        auto entry = std::make_shared<AdProviderInfo>();
        entry->providerID = GetProviderIdFromTier(tier);
        entry->priority = priority++;
        entry->weight = 100;
        entry->providerTier = tier;
        list.push_back(std::move(entry));
    }
    return list;
}

OrderedMap<std::string, bool>& AdSettingsProvider::GetDebugProviderListState(AdType adType) {
    OrderedMap<std::string, bool>& state =
        adType == AdType::Video ? _debugVideoProviderListState : _debugInterstitialProviderListState;
    // A filled state is returned as it is, so changes made through the returned reference last,
    // and the switches below no longer matter. An empty one is tried again on the next call.
    // Without Globals::DEBUG nothing is filled in.
    if (!state.empty() || !Globals::DEBUG) return state;

    // Ties a debug switch to the provider id that its tiers' names begin with.
    struct Switch {
        bool on;
        const char* provider;
    };
    std::vector<Switch> switches;
    if (adType == AdType::Video)
        switches = {{Globals::DEBUG_VIDEOADS_PROVIDERS_ADCOLONY, "adcolony"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_CHARTBOOST, "chartboost"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_FACEBOOK, "facebook"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_INMOBI, "inmobi"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_MOBVISTA, "mobvista"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_SUPERSONIC, "supersonic"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_TAPJOY, "tapjoy"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_VUNGLE, "vungle"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_SUPER_AWESOME, "superawesome"},
                    {Globals::DEBUG_VIDEOADS_PROVIDERS_ADMOB, "admob"}};
    else
        switches = {{Globals::DEBUG_INTERSTITIAL_PROVIDER_CHARTBOOST, "chartboost"},
                    {Globals::DEBUG_INTERSTITIAL_PROVIDER_FACEBOOK, "facebook"},
                    {Globals::DEBUG_INTERSTITIAL_PROVIDER_INMOBI, "inmobi"},
                    {Globals::DEBUG_INTERSTITIAL_PROVIDER_SUPERSONIC, "supersonic"},
                    {Globals::DEBUG_INTERSTITIAL_PROVIDER_MOBVISTA, "mobvista"},
                    {Globals::DEBUG_INTERSTITIAL_PROVIDER_SUPERAWESOME, "superawesome"},
                    {Globals::DEBUG_INTERSTITIAL_PROVIDER_ADMOB, "admob"}};
    for (const std::string& tier : GetProviderTierList(adType)) {
        // One switch covers all tiers of its provider: with the inmobi switch on, "inmobi_default"
        // starts with "inmobi" and is enabled.
        bool enabled = std::any_of(switches.begin(), switches.end(),
                                   [&](const Switch& s) { return s.on && tier.starts_with(s.provider); });
        state[tier] = enabled;
    }
    return state;
}

std::vector<std::string> AdSettingsProvider::GetProviderTierList(AdType adType) {
    // The result can be ignored: a failed load leaves the table empty, and the loop then adds
    // nothing.
    TryGettingCacheIdDefinitionsFromOnlineSettings(adType);
    std::vector<std::string> tiers;
    for (const auto& [tier, slots] : GetCacheIdDefinitionsForAdType(adType))
        if (AbstractAdProvider::IsProviderSupportedOnPlatform(GetProviderIdFromTier(tier), adType))
            tiers.push_back(tier);
    return tiers;
}

std::string AdSettingsProvider::GetProviderIdFromTier(std::string_view tier) {
    // Without a separator find returns npos, and substr then gives the whole tier as the provider
    // id.
    return std::string(tier.substr(0, tier.find(PRIORITY_LIST_PROVIDER_TIER_SEPERATOR)));
}

std::string AdSettingsProvider::GetDebugProviderId(const std::string& providerId) {
    if (providerId.empty()) return {};
    // The video table is searched first. An id in neither table gives an empty string.
    for (const auto* table : {&allVideoProviders(), &allInterstitialProviders()})
        for (const auto& entry : *table)
            if (entry->providerID == providerId) return entry->debugID.value_or("");
    return {};
}

std::string AdSettingsProvider::GetWaterfallID(const std::string& adLocationID) {
    // The argument is matched against the ids of the cache slots. An unknown one is logged and
    // gives an empty waterfall id.
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots())
        if (slot->id == adLocationID) return Fill(WATERFALL_LOCATION_LIST_KEY, adLocationID);
    AdSystemLog::LogError("WaterfallID is not set for locationID: " + adLocationID);
    return {};
}

std::string AdSettingsProvider::GetWaterfallID(AdType adType) {
    // The type goes into the key in lower case, as "video" or "interstitial". This is the list
    // GetPriorityList falls back to.
    return Fill(WATERFALL_ADTYPE_LIST_KEY, Lower(TypeName(adType)));
}

std::optional<std::string> AdSettingsProvider::GetLatestVersionForWaterfall(const AdCacheSlotInfo* adCacheSlotInfo,
                                                                            const std::string& waterfallID) {
    // A missing slot counts as an interstitial one.
    const AdType type = adCacheSlotInfo ? adCacheSlotInfo->adType : AdType::Interstitial;
    if ((type == AdType::Interstitial && Globals::DEBUG_INTERSTITIAL_PROVIDERS) ||
        (type == AdType::Video && Globals::DEBUG_VIDEOADS_PROVIDERS)) {
        // In debug mode the version is the one last stored by SetDebugPriorityListVersion for this
        // type, or nullopt before the first; the waterfall id is not looked at.
        auto it = _debugPriorityListVersion.find(type);
        return it == _debugPriorityListVersion.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    return Settings().GetValue(Fill(PRIORITY_LIST_VERSION_KEY, waterfallID), DEFAULT_PRIORITY_LIST_VERSION);
}

void AdSettingsProvider::SetDebugPriorityListVersion(AdType adType, const std::string& value) {
    // Replaces the type's earlier version. It is read only while the debug switch of that type is
    // on.
    _debugPriorityListVersion[adType] = value;
}

std::vector<std::string> AdSettingsProvider::GetAdProvidersToInitialize() {
    return {};
}

AdSettingsProvider::AdProviderConfiguration
AdSettingsProvider::GetConfigurationForProvider(const std::string& providerID) {
    // The values are copied from the table that is active now, so a configuration has to be
    // fetched again after constantsChanged to follow a change of the age restriction.
    const AdHandling::AdConstants::AdConstants& constants = AdHandling::AdConstants::AdConstants::instance();
    AdProviderConfiguration configuration;
    // Set before the provider is looked at, so every configuration carries it, even that of an
    // unknown provider.
    configuration.isRestricted = constants.isRestricted();
    if (providerID == "inmobi") {
        configuration.appID = constants.InmobiAccountId();
    } else if (providerID == "adcolony") {
        configuration.appID = constants.AdColonyAppId();
        configuration.zoneIDs = GetAdColonyZoneIDs();
    } else if (providerID == "chartboost") {
        configuration.appID = constants.ChartboostAppId();
        configuration.appSignature = constants.ChartboostAppSignature();
    } else if (providerID == "tapjoy") {
        configuration.appID = constants.TapJoyAppId();
        configuration.appSDKKey = constants.TapJoyAppKey();
    } else if (providerID == "supersonic") {
        configuration.appID = constants.SupersonicAppId();
    } else if (providerID == "vungle") {
        configuration.appID = constants.VungleAppId();
    } else if (providerID == "mobvista") {
        configuration.appID = constants.MobVistaAppId();
        configuration.appSDKKey = constants.MobVistaAppSdkKey();
    } else if (providerID != "facebook" && providerID != "superawesome" && providerID != "admob") {
        // facebook, superawesome and admob are expected without further values and pass silently
        // with the flag alone; an unknown provider gets the same configuration but is logged.
        AdSystemLog::LogError("Configuration is not defined for " + providerID);
    }
    return configuration;
}

std::vector<std::string> AdSettingsProvider::GetAdColonyZoneIDs() {
    std::vector<std::string> zones;
    const CacheIDListsBySlot all = GetAllCacheIDsForProvider("adcolony", AdType::Video);
    // Walks the slots in their own order instead of the map's, so the zones come out in slot
    // order. A slot filled by several tiers contributes all its ids.
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots())
        if (auto it = all.find(slot); it != all.end()) zones.insert(zones.end(), it->second.begin(), it->second.end());
    return zones;
}

bool AdSettingsProvider::TryGetProviderOverrideSupportedOnPlatform(AdType adType, const std::string& providerID,
                                                                   std::string& supportedDeviceVersion) {
    // The whole key is lower-cased after filling, so the case of the provider id and the type does
    // not matter.
    return Settings().TryGetValue(Lower(Fill(PROVIDER_MINIMUM_DEVICE_VERSION_KEY, providerID, TypeName(adType))),
                                  supportedDeviceVersion);
}

void AdSettingsProvider::ResetForTests() {
    // Empties only the memo of location types; the cache id tables and the debug state stay.
    MappedAdTypesForLocations().clear();
}

// Cache ids.

void AdSettingsProvider::ParseCacheIdDefinition(const std::string& onlineSettingsKey,
                                                CacheIdDefinitions& cacheIdDictionary, AdType adType) {
    // Each line holds a tier and its cache ids, one per slot by position. Lines are added without
    // clearing the dictionary, so several settings keys can fill one table. A missing key is only
    // a warning and leaves the dictionary as it was.
    std::string text;
    if (!Settings().TryGetValue(onlineSettingsKey, text)) {
        AdSystemLog::LogWarning("Error getting online settings for CacheID definitions for " + onlineSettingsKey);
        return;
    }
    const std::string flat = WithoutLineBreaks(text);
    const std::vector<std::string_view> lines = Lines(flat, CACHE_ID_LIST_LINE_SEPERATOR);
    if (lines.empty()) {
        AdSystemLog::LogError("Error parsing online settings for cache id definition for key: " + onlineSettingsKey +
                              " - no content found");
        return;
    }
    // A malformed line is logged and skipped, and the lines after it still count.
    for (std::string_view line : lines) {
        const std::vector<std::string_view> parts = StringExtensions::Split(line, CACHE_ID_LIST_NAME_SEPERATOR);
        if (parts.size() < 2) {
            AdSystemLog::LogError("Error while parsing cache Id list for key " + onlineSettingsKey +
                                  " invalid line content : " + Joined(parts));
            continue;
        }
        if (parts[0].empty() || parts[1].empty()) {
            AdSystemLog::LogError("Error while parsing cache Id list for key " + onlineSettingsKey +
                                  " name or cache ids empty");
            continue;
        }
        // A tier defined again gets only its new ids: without the clear, try_emplace below would
        // keep the old ones.
        CacheIDsBySlot& slots = cacheIdDictionary[std::string(parts[0])];
        slots.clear();
        const std::vector<std::string_view> ids = StringExtensions::Split(parts[1], CACHE_ID_LIST_SLOT_ID_SEPERATOR);
        // The position picks the slot: the first id goes to index 0 of the type's slots, the
        // second to index 1.
        for (size_t i = 0; i < ids.size(); ++i)
            // One id per slot: past the type's pools the first surplus id keeps the undetermined slot.
            slots.try_emplace(AdCacheSlots::GetCacheSlotForIndex(adType, i), std::string(ids[i]));
    }
}

bool AdSettingsProvider::TryGettingCacheIdDefinitionsFromOnlineSettings(AdType adType) {
    CacheIdDefinitions& definitions = GetCacheIdDefinitionsForAdType(adType);
    // Emptied first, so tiers that left the settings or belong to the other age restriction do not
    // linger. This also ends the pointers that FindCacheIDsForProviderTier and FindCacheID gave
    // out for this type.
    definitions.clear();
    // Read once, so a single load does not mix restricted and usual keys.
    const bool restricted = Info::AgeRestriction::isRestricted();
    if (adType == AdType::Video) {
        for (const std::string& id : videoProviderIDs())
            ParseCacheIdDefinition(
                Fill(restricted ? VIDEO_PROVIDER_CACHE_IDS_RESTRICTED : VIDEO_PROVIDER_CACHE_IDS, id), definitions,
                adType);
    } else if (adType == AdType::Interstitial) {
        for (const std::string& id : interstitialProviderIDs()) {
            const std::string key =
                Fill(restricted ? INTERSTITIAL_PROVIDER_CACHE_IDS_RESTRICTED : INTERSTITIAL_PROVIDER_CACHE_IDS, id);
            ParseCacheIdDefinition(key, definitions, adType);
            // An interstitial provider still without ids is tried again under the key for the
            // device's form factor; videos have no second key.
            if (!IsCacheIdsLoadedForProviderWithAdType(id, adType)) TryGettingCacheIdsWithMobileDeviceTypeKey(key);
        }
    }
    // One tier from one provider is enough for success.
    return HasCacheIdDefinitions(adType);
}

bool AdSettingsProvider::IsCacheIdsLoadedForProviderWithAdType(const std::string& providerId, AdType adType) {
    const CacheIdDefinitions& definitions = GetCacheIdDefinitionsForAdType(adType);
    // Asks for a tier named exactly like the provider; one with a suffix does not count here.
    auto it = definitions.find(providerId);
    return it != definitions.end() && !it->second.empty();
}

void AdSettingsProvider::TryGettingCacheIdsWithMobileDeviceTypeKey(const std::string& onlineSettingsKey) {
    // Whatever is not a tablet reads the phone key, so the setting's name ends in "_tablet" or
    // "_phone".
    const std::string formFactor =
        DeviceInfo::Instance().GetMobileDeviceType() == DeviceInfo::MobileDeviceType::Tablet ? "tablet" : "phone";
    ParseCacheIdDefinition(onlineSettingsKey + "_" + formFactor, _interstitialCacheIDs, AdType::Interstitial);
}

bool AdSettingsProvider::HasCacheIdDefinitions(AdType adType) {
    return !GetCacheIdDefinitionsForAdType(adType).empty();
}

AdSettingsProvider::CacheIdDefinitions& AdSettingsProvider::GetCacheIdDefinitionsForAdType(AdType adType) {
    // Parsing and lookups both come through here and so share one table per type. Whatever is not
    // Video uses the interstitial one.
    return adType == AdType::Video ? _videoCacheIDs : _interstitialCacheIDs;
}

const AdSettingsProvider::CacheIDsBySlot*
AdSettingsProvider::FindCacheIDsForProviderTier(const std::string& providerTier, AdType adType) {
    // Loads only into an empty table; a filled one is used as it is until something reloads it.
    if (!HasCacheIdDefinitions(adType)) TryGettingCacheIdDefinitionsFromOnlineSettings(adType);
    if (!HasCacheIdDefinitions(adType)) {
        AdSystemLog::LogError("GetCacheIDForProvider - Could not get cache id definitions from Online Settings for "
                              "provider Tier " +
                              providerTier + " and adType " + TypeName(adType));
        return nullptr;
    }
    const CacheIdDefinitions& definitions = GetCacheIdDefinitionsForAdType(adType);
    auto it = definitions.find(providerTier);
    // Null stands for an unknown tier, as it does for a failed load above. Otherwise the pointer
    // leads into the shared table and ends with its next reload.
    return it == definitions.end() ? nullptr : &it->second;
}

std::optional<AdSettingsProvider::CacheIDsBySlot>
AdSettingsProvider::GetCacheIDsForProviderTier(const std::string& providerTier, AdType adType) {
    const CacheIDsBySlot* slots = FindCacheIDsForProviderTier(providerTier, adType);
    // A copy, which survives a reload, unlike the pointer it is made from.
    return slots ? std::optional<CacheIDsBySlot>(*slots) : std::nullopt;
}

AdSettingsProvider::CacheIDListsBySlot AdSettingsProvider::GetAllCacheIDsForProvider(const std::string& provider,
                                                                                     AdType adType) {
    CacheIDListsBySlot all;
    if (!HasCacheIdDefinitions(adType)) TryGettingCacheIdDefinitionsFromOnlineSettings(adType);
    if (!HasCacheIdDefinitions(adType)) {
        AdSystemLog::LogError("GetAllCacheIDsForProvider - Could not get cache id definitions from Online Settings for "
                              "provider " +
                              provider + " and adType " + TypeName(adType));
        return all;
    }
    for (const auto& [tier, slots] : GetCacheIdDefinitionsForAdType(adType)) {
        // Matching by prefix gathers all tiers of a provider: if two adcolony tiers each have an
        // id for the same slot, that slot's list gets both.
        if (!tier.starts_with(provider)) continue;
        for (const auto& [slot, id] : slots)
            all[slot].push_back(id);
    }
    return all;
}

std::string AdSettingsProvider::GetCacheID(const std::string& adProviderTier, const AdCacheSlotInfo* adCacheSlotInfo) {
    const std::string* found = FindCacheID(adProviderTier, adCacheSlotInfo);
    // A missing id comes back as an empty string; FindCacheID returns null for it and so can tell
    // it from an id that is empty.
    return found ? *found : std::string();
}

const std::string* AdSettingsProvider::FindCacheID(const std::string& adProviderTier,
                                                   const AdCacheSlotInfo* adCacheSlotInfo) {
    // A null slot is looked up among the interstitial ids.
    const AdType type = adCacheSlotInfo ? adCacheSlotInfo->adType : AdType::Interstitial;
    const CacheIDsBySlot* slots = FindCacheIDsForProviderTier(adProviderTier, type);
    if (slots)
        if (auto it = slots->find(adCacheSlotInfo); it != slots->end()) return &it->second;
    // Reached when the tier has no ids at all and when it lacks this slot. The size in the message
    // tells the two apart: "null" for the first, a count for the second.
    AdSystemLog::LogError(engine::FormatIndexed(
        "Cache ID not found in AdSettingsProvider.GetCacheID for provider: {0} and cacheSlot: {1} dict size: {2}",
        {adProviderTier, adCacheSlotInfo ? adCacheSlotInfo->id : std::string(),
         slots ? std::to_string(slots->size()) : std::string("null")}));
    return nullptr;
}

// Time limits, intervals and impression limits.

TimeSpan AdSettingsProvider::GetCacheTimeoutLimit(const std::string& providerID, AdType adType) {
    const std::string type = Lower(TypeName(adType));
    // The provider's own value wins over the type's, and that over the default. With 30 set for
    // the type and nothing for the provider, forType is handed on as the fallback and the limit is
    // 30 seconds.
    const int32_t forType =
        Settings().GetValue(Fill(CACHE_TIMEOUT_LIMIT_ADTYPE_KEY, type), DEFAULT_CACHE_TIMEOUT_LIMIT);
    const int32_t forProvider =
        Settings().GetValue(Lower(Fill(CACHE_TIMEOUT_LIMIT_PROVIDER_KEY, type, providerID)), forType);
    return TimeSpan::FromSeconds(forProvider);
}

std::optional<TimeSpan> AdSettingsProvider::GetTimeLimitForAdProvider(const std::string&, AdType adType) {
    // The limit depends on the type alone, so the provider id is unused; a type outside the two
    // members has none.
    if (adType != AdType::Interstitial && adType != AdType::Video) return std::nullopt;
    const int32_t fallback =
        adType == AdType::Video ? DEFAULT_LOCK_ON_TIME_LIMIT_VIDEO : DEFAULT_LOCK_ON_TIME_LIMIT_INTERSTITIAL;
    return TimeSpan::FromSeconds(Settings().GetValue(Fill(LOCK_ON_TIME_LIMIT_KEY, Lower(TypeName(adType))), fallback));
}

int32_t AdSettingsProvider::GetProviderWaitWhileCachingTimeLimit(const std::string& adLocationID,
                                                                 const std::string& providerID) {
    // Set per pair of location and provider; no broader key is tried before the default.
    return Settings().GetValue(Fill(AD_LOCATION_WAIT_WHILE_CACHING_TIME_LIMIT_KEY, adLocationID, providerID),
                               DEFAULT_AD_LOCATION_WAIT_WHILE_CACHING_TIME_LIMIT);
}

TimeSpan AdSettingsProvider::GetInterstitialShowInterval() {
    return TimeSpan::FromSeconds(
        Settings().GetValue(GLOBAL_TIME_BETWEEN_INTERSTITIALS_KEY, DEFAULT_GLOBAL_TIME_BETWEEN_INTERSTITIALS));
}

bool AdSettingsProvider::OverrideInterstitialShowIntervalForLocation(const std::string& locationID,
                                                                     TimeSpan& globalInterval) {
    const std::string key = Fill(AD_LOCATION_TIME_LIMIT_KEY, locationID);
    // Asked before reading, so a location without a limit of its own leaves globalInterval
    // untouched; the default used below would otherwise overwrite it.
    if (!Settings().HasValue(key)) return false;
    globalInterval = TimeSpan::FromSeconds(Settings().GetValue(key, DEFAULT_AD_LOCATION_TIME_LIMIT));
    return true;
}

uint32_t AdSettingsProvider::GetGracePeriodValue() {
    // In seconds; GetScheduledFirstInterstitialShowTime adds it to the install date.
    return Settings().GetValue(INTERSTITIAL_GRACE_PERIOD_KEY, DEFAULT_INTERSTITIAL_GRACE_PERIOD);
}

int32_t AdSettingsProvider::GetFailCountTolerance(const std::string&, AdType) {
    // One setting serves all providers and types, so both parameters are unused.
    return Settings().GetValue(NUMBER_OF_FAILS_FOR_EACH_PROVIDER, DEFAULT_NUMBER_OF_FAILS_FOR_PROVIDER);
}

int32_t AdSettingsProvider::GetImpressionLimit(AdType adType, ImpressionLimitType impressionLimitType) {
    if (adType == AdType::Interstitial) {
        // This switch lifts the limit by returning the largest int32_t, whichever limit type is
        // asked for. It does not touch videos.
        if (ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IMPRESSION_LIMIT())
            return std::numeric_limits<int32_t>::max();
        if (impressionLimitType == ImpressionLimitType::Day)
            return Settings().GetValue(INTERSTITIAL_LIMIT_PER_DAY, DEFAULT_INTERSTITIAL_LIMIT_PER_DAY);
        if (impressionLimitType == ImpressionLimitType::Hour)
            return Settings().GetValue(INTERSTITIAL_LIMIT_PER_HOUR, DEFAULT_INTERSTITIAL_LIMIT_PER_HOUR);
    } else if (adType == AdType::Video) {
        if (impressionLimitType == ImpressionLimitType::Day)
            return Settings().GetValue(VIDEO_LIMIT_PER_DAY, DEFAULT_VIDEO_LIMIT_PER_DAY);
        if (impressionLimitType == ImpressionLimitType::Hour)
            return Settings().GetValue(VIDEO_LIMIT_PER_HOUR, DEFAULT_VIDEO_LIMIT_PER_HOUR);
    }
    // Only a combination without a limit gets this far, such as the type Any. A value outside the
    // enumerators has no name and is logged as its number.
    const char* limitName = impressionLimitType == ImpressionLimitType::Any    ? "Any"
                            : impressionLimitType == ImpressionLimitType::Day  ? "Day"
                            : impressionLimitType == ImpressionLimitType::Hour ? "Hour"
                                                                               : "";
    AdSystemLog::LogError(
        std::string(*limitName ? limitName : std::to_string(static_cast<int32_t>(impressionLimitType))) +
        " impression limit for " + TypeName(adType) + " did not exist! Add to GetImpressionLimit()");
    // Marks a limit that is not defined; callers have to tell it from a real count.
    return -1;
}

DateTime AdSettingsProvider::GetScheduledFirstInterstitialShowTime() {
    // Either switch drops the wait: MinValue is the earliest date there is, so the show time has
    // already passed.
    if (ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_TIME_LIMIT() ||
        ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_GRACE_PERIOD())
        return DateTime::MinValue();
    const DateTime installed = UserSave::firstInstallDate();
    DateTime scheduled = AdsSave::scheduledFirstInterstitialShowTime();
    // MinValue in the save means that nothing has been scheduled yet.
    if (scheduled == DateTime::MinValue()) {
        // Scheduled from an unknown install date, the first interstitial would be due
        // in year 1, at once and for good.
        if (installed == DateTime::MinValue()) return Tessal::CDateTime::MAX_DATE_TIME;
        // Worked out once and saved, so a later change of the grace period setting does not move
        // it. An install at 12:00:00 with a period of 3600 seconds schedules the first
        // interstitial for 13:00:00.
        scheduled = installed.AddSeconds(GetGracePeriodValue());
        AdsSave::SetScheduledFirstInterstitialShowTime(scheduled);
        return scheduled;
    }
    // The saved time holds only while the clock is past the install date; with a clock at or
    // before it, MinValue is returned instead.
    if (Tessal::CDateTime::UtcNow() > installed) return scheduled;
    return DateTime::MinValue();
}

bool AdSettingsProvider::AreInterstitialsAllowed() {
    if (ConfiguredGlobals::DEBUG_INTERSTITIAL_PROVIDERS_IGNORE_IN_APP_PURCHASES()) return true;
    // A purchase or a restored one turns interstitials off; the availability checks below ask this
    // for interstitials and not for videos.
    return !UserSave::hasPurchasedOrRestored();
}

// Availability.

std::optional<AdType> AdSettingsProvider::GetAdTypeForLocationID(const std::string& location) {
    // Ids are compared exactly, upper and lower case included.
    for (const Tessal::Common::Ads::AdLocationInfo* entry : AdLocations::adLocations())
        if (entry->id == location) return entry->adType;
    return std::nullopt;
}

std::optional<AdType> AdSettingsProvider::GetAdTypeForCacheSlotID(const std::string& cacheSlotId) {
    for (const AdCacheSlotInfo* entry : AdCacheSlots::adCacheSlots())
        if (entry->id == cacheSlotId) return entry->adType;
    return std::nullopt;
}

bool AdSettingsProvider::GetAvailabilityForLocation(const std::string& locationID) {
    std::optional<AdType> type;
    std::unordered_map<std::string, AdType>& memo = MappedAdTypesForLocations();
    // Only types that were found are remembered, so an unknown id is searched for and logged again
    // on each call.
    if (auto it = memo.find(locationID); it != memo.end()) {
        type = it->second;
    } else if ((type = GetAdTypeForLocationID(locationID))) {
        memo[locationID] = *type;
    } else {
        // type stays empty here, so the debug switches below do not apply and the setting alone
        // decides.
        AdSystemLog::LogError("The cacheSlot or location with id: " + locationID +
                              " does NOT have an AdType assigned to it. Please assign an AdType!");
    }
    // While debug providers are on for the type, its locations are available without asking the
    // settings or the purchases.
    if ((type == AdType::Video && Globals::DEBUG_VIDEOADS_PROVIDERS) ||
        (type == AdType::Interstitial && Globals::DEBUG_INTERSTITIAL_PROVIDERS))
        return true;
    const bool enabled =
        Settings().GetValue(Fill(AD_LOCATION_AVAILABILITY_KEY, locationID), DEFAULT_AD_LOCATION_AVAILABILITY);
    // An empty type also differs from Interstitial, so unknown locations leave here together with
    // the videos.
    if (type != AdType::Interstitial) return enabled;
    // With the device set to Chinese an interstitial location is available whatever the setting
    // and the purchases say. Elsewhere it needs the setting on and AreInterstitialsAllowed to
    // agree.
    return IsChinese() || (enabled && AreInterstitialsAllowed());
}

bool AdSettingsProvider::GetAvailabilityForCacheSlot(const std::string& adCacheSlotID) {
    if (adCacheSlotID.empty()) {
        AdSystemLog::LogWarning("GetAvailability - Slot id is empty or null");
        return false;
    }
    // The undetermined slot is unavailable even if the settings hold a value for it.
    if (adCacheSlotID == AdCacheSlots::UNDETERMINED_SLOT()->id) return false;
    const bool enabled =
        Settings().GetValue(Fill(AD_CACHE_SLOT_AVAILABILITY_KEY, adCacheSlotID), DEFAULT_CACHE_SLOT_AVAILABILITY);
    // The same rule as for locations, read from the slot's own key and without a shortcut for
    // debug providers. An id that matches no slot gives nullopt, which is not Interstitial, so the
    // setting alone decides.
    if (GetAdTypeForCacheSlotID(adCacheSlotID) != AdType::Interstitial) return enabled;
    return IsChinese() || (enabled && AreInterstitialsAllowed());
}
