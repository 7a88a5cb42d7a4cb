/*
 * Gathers the switches and constants the program reads through one struct, Globals, whose members
 * are static, so no instance is needed. Macros decide per build whether a tester value is a
 * constant or a writable static, and one list macro declares the boolean switches. Addresses are
 * fetched from BuildConfiguration at each call. The enum converters are templates and so live
 * here: they split a text, match names against the enum's Boost.Describe data and read values with
 * the private parsers in the .cpp. The writers produce the same layouts that the readers take
 * apart. The once-only adding of animation events keeps its shared record list here.
 */
#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "foundation/components/animation/AnimationEventRecord.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/text/StringUtility.h"
#include "startup/records/BuildConfiguration.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Build-wide switches and constants that every subsystem reads: the build's purpose,
// the tester switches, fixed game constants, the UI layers, the built-in links and
// service addresses (deployment values of the build), a few text converters for
// legacy player files, and adding an animation event only once. What reads the
// online settings, the debug record, the device or the social logins is in
// startup/config/ConfiguredGlobals.h.
//
// Tester switches are off unless a tester turns them on. In a release build
// (RUNNER_RELEASE_BUILD) every one of them, DEBUG included, is a compile-time
// constant: no code path can turn it on while the game runs. Elsewhere they are
// plain statics that the developer tools and tests set.
#ifdef RUNNER_RELEASE_BUILD
#define RUNNER_TESTER_VALUE(type, name, value) static constexpr type name = value;
// The text form is const where the others are constexpr. Reading it looks the same in both kinds
// of build, but code that assigns to it compiles only outside a release build.
#define RUNNER_TESTER_TEXT(name, value) static inline const std::string name = value;
#else
// Inline lets the header hold the single definition that all including sources share, so a value
// set in one place is seen everywhere and no line in a .cpp is needed. Code that assigns to such a
// value must itself be left out of release builds, where the name is constexpr and the assignment
// does not compile.
#define RUNNER_TESTER_VALUE(type, name, value) static inline type name = value;
#define RUNNER_TESTER_TEXT(name, value) static inline std::string name = value;
#endif

#if defined(RUNNER_RELEASE_BUILD) || defined(NDEBUG)
// This is a separate question from whether the switches can be written. A build with NDEBUG but
// without RUNNER_RELEASE_BUILD starts with false here, yet its switches stay plain statics that a
// tester can still turn on.
#define RUNNER_DEBUG_BUILD false
#else
// Besides DEBUG itself, the list entries that name this macro as their value start out on in such
// a build; the others start with the literal false written beside them.
#define RUNNER_DEBUG_BUILD true
#endif

// The tester switches in declaration order, with their value in a build for testers.
#define RUNNER_TESTER_SWITCHES(X)                                                                                      \
    X(DEBUG_POPUP, false)                                                                                              \
    X(DEBUG_SETTINGS, false)                                                                                           \
    X(DEBUG_POPUP_TESTOLOGY, false)                                                                                    \
    X(DEBUG_ENABLE_WATERMARK, RUNNER_DEBUG_BUILD)                                                                      \
    X(DEBUG_USE_ONLINESETTINGS_TESTTIME, false)                                                                        \
    X(DEBUG_USE_ONLINESETTINGS_SET, false)                                                                             \
    X(DEBUG_USE_FAKE_ONLINE_SETTINGS, false)                                                                           \
    X(DEBUG_USE_FAKE_NEW_ONLINE_SETTINGS, false)                                                                       \
    X(DEBUG_OVERRIDE_ONLINE_SETTINGS_URL, false)                                                                       \
    X(DEBUG_OVERRIDE_NEW_ONLINE_SETTINGS_URL, false)                                                                   \
    X(DEBUG_FREE_PURCHASES, false)                                                                                     \
    X(DEBUG_ALL_CHARS, false)                                                                                          \
    X(DEBUG_ALL_BOARDS, false)                                                                                         \
    X(DEBUG_DISPLAY_ALL_CHARS, false)                                                                                  \
    X(DEBUG_DISPLAY_ALL_BOARDS, false)                                                                                 \
    X(DEBUG_SKIP_VIDEO_ADS, false)                                                                                     \
    X(DEBUG_DISABLE_HOVERBOARD, false)                                                                                 \
    X(DEBUG_DISABLE_JETPACK, false)                                                                                    \
    X(DEBUG_SKIP_TUTORIAL_IN_EDITOR, false)                                                                            \
    X(DEBUG_USE_DEBUG_LOGIN_STATE, false)                                                                              \
    X(DEBUG_USE_TEST_AD_CONSTANTS, false)                                                                              \
    X(DEBUG_SHOW_FRONT_SCREEN_IF_NEW_USER, false)                                                                      \
    X(DEBUG_INTERSTITIAL_PROVIDERS, false)                                                                             \
    X(DEBUG_INTERSTITIAL_PROVIDER_CHARTBOOST, false)                                                                   \
    X(DEBUG_INTERSTITIAL_PROVIDER_INMOBI, false)                                                                       \
    X(DEBUG_INTERSTITIAL_PROVIDER_SUPERSONIC, false)                                                                   \
    X(DEBUG_INTERSTITIAL_PROVIDER_FACEBOOK, false)                                                                     \
    X(DEBUG_INTERSTITIAL_PROVIDER_MOBVISTA, false)                                                                     \
    X(DEBUG_INTERSTITIAL_PROVIDER_SUPERAWESOME, false)                                                                 \
    X(DEBUG_INTERSTITIAL_PROVIDER_ADMOB, false)                                                                        \
    X(DEBUG_INTERSTITIAL_IN_EDITOR, false)                                                                             \
    X(DEBUG_VIDEOADS_PROVIDERS, false)                                                                                 \
    X(DEBUG_VIDEOADS_PROVIDERS_ADCOLONY, false)                                                                        \
    X(DEBUG_VIDEOADS_PROVIDERS_VUNGLE, false)                                                                          \
    X(DEBUG_VIDEOADS_PROVIDERS_TAPJOY, false)                                                                          \
    X(DEBUG_VIDEOADS_PROVIDERS_INMOBI, false)                                                                          \
    X(DEBUG_VIDEOADS_PROVIDERS_CHARTBOOST, false)                                                                      \
    X(DEBUG_VIDEOADS_PROVIDERS_SUPERSONIC, false)                                                                      \
    X(DEBUG_VIDEOADS_PROVIDERS_FACEBOOK, false)                                                                        \
    X(DEBUG_VIDEOADS_PROVIDERS_MOBVISTA, false)                                                                        \
    X(DEBUG_VIDEOADS_PROVIDERS_ADMOB, false)                                                                           \
    X(DEBUG_VIDEOADS_PROVIDERS_SUPER_AWESOME, false)                                                                   \
    X(DEBUG_USE_CELEBRATION_TESTER, false)                                                                             \
    X(DEBUG_USE_EVENT_TESTER, false)                                                                                   \
    X(DEBUG_SHOW_PERFORMANCE_INFO, false)                                                                              \
    X(DEBUG_USE_TIMESCALE_PAUSE_BUTTON, false)                                                                         \
    X(DEBUG_ENABLE_SALES, false)                                                                                       \
    X(DEBUG_ENABLE_HOLIDAY_SALES, false)                                                                               \
    X(DEBUG_ENABLE_NEW_YEAR_SALES, false)                                                                              \
    X(DEBUG_ENABLE_BLACK_FRIDAY_SALES, false)                                                                          \
    X(DEBUG_ENABLE_SUMMER_SALES, false)                                                                                \
    X(DEBUG_DISABLE_NOTIFICATION_REQUEST, false)                                                                       \
    X(DEBUG_TEST_FPS_SPIKES, false)                                                                                    \
    X(DEBUG_USE_DEBUG_AD_PROVIDER, false)                                                                              \
    X(DEBUG_PROMO_CODE_SAVE_DISABLE, false)                                                                            \
    X(DEBUG_PROMO_CODE_ID_SAVE_DISABLE, false)                                                                         \
    X(DEBUG_MULTISTAGE_ENTRY_FORCE, RUNNER_DEBUG_BUILD)                                                                \
    X(DEBUG_ENABLE_BOARD_BUNDLE, false)                                                                                \
    X(DEBUG_AD_SYSTEM_SINGLE_IMPRESSION, false)                                                                        \
    X(DEBUG_IGNORE_PROMOTION_EXPIRATION, false)                                                                        \
    X(DEBUG_FORCE_SPECIFIC_LOCALE, false)                                                                              \
    X(DEBUG_ENABLE_LOADING_DELAY, false)                                                                               \
    X(DEBUG_USE_DEBUG_LOGS_INSTEAD_OF_FLURRY, false)                                                                   \
    X(DEBUG_FACEBOOK_SESSION_WARNINGS, false)                                                                          \
    X(DEBUG_DEVICE_UTILITY_WARNINGS, false)                                                                            \
    X(DEBUG_STRINGS_CLASS_WARNINGS, false)                                                                             \
    X(DEBUG_SHADERS, false)                                                                                            \
    X(DEBUG_CHARACTER_INVINCIBLE, false)                                                                               \
    X(DEBUG_CHARACTER_MOVE_THROUGH_COLLIDERS, false)                                                                   \
    X(DEBUG_LIMITED_CHARACTER_POPUP, false)                                                                            \
    X(DEBUG_LIMITED_CHARACTER_POPUP_IGNORE_EXPIRE, false)                                                              \
    X(DEBUG_LIMITED_BOARD_POPUP, false)                                                                                \
    X(DEBUG_LIMITED_BOARD_POPUP_IGNORE_EXPIRE, false)                                                                  \
    X(DEBUG_FIRST_PURCHASE_BONUS, false)                                                                               \
    X(DEBUG_ENABLE_WELCOME_PACK, false)                                                                                \
    X(DEBUG_ENABLE_GET_2_KEYS, false)                                                                                  \
    X(DEBUG_ARE_NOTIFICATIONS_ENABLED, RUNNER_DEBUG_BUILD)                                                             \
    X(DEBUG_SHOW_HOVERBOARD_CLICK_ANIMATION_EACH_RUN, false)                                                           \
    X(DEBUG_TEMPERATURE_METRIC_DISABLED, false)                                                                        \
    X(DEBUG_BILLBOARDS_IMPVIZ_ENABLED, false)                                                                          \
    X(DEBUG_ONLINE_SAVE_PEEK_ENABLED, false)                                                                           \
    X(DEBUG_TEST_AUTH_SERVER_ENABLED, false)                                                                           \
    X(DEBUG_TEST_CLOUD_SAVE_SERVER_ENABLED, false)                                                                     \
    X(DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED, false)                                                                  \
    X(DEBUG_FORCE_EVENT_SUPER_MYSTERY_BOX, false)                                                                      \
    X(DEBUG_FORCE_EVENT_MYSTERY_POWERUP, false)                                                                        \
    X(DEBUG_FORCE_EVENT_LETTER_HUNT_CHARACTER, false)                                                                  \
    X(DEBUG_SKIP_DAILY_LETTERS, false)                                                                                 \
    X(DEBUG_USE_ENABLE_PLAYER_INFO___IS_ACTIVE_DAILY_LETTER_EVENT, false)                                              \
    X(DEBUG_USE_ENABLE_PLAYER_INFO___HAS_DAILY_WORD_TIME_LEFT, false)                                                  \
    X(DEBUG_USE_DEBUG_DAILYWORD, false)                                                                                \
    X(DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP, false)                                                   \
    X(_debugInterstitialProvidersIgnoreGracePeriod, false)                                                             \
    X(_debugInterstitialProvidersIgnoreTimeLimit, false)                                                               \
    X(_debugInterstitialProvidersImpressionLimit, false)                                                               \
    X(_debugInterstitialProvidersIgnoreInAppPurchases, false)

// Serves as a named scope, not as an object: its data and functions are static. The boolean
// switches come from expanding RUNNER_TESTER_SWITCHES inside it, so a new switch needs just one
// more X line in that list, with its starting value. The list and value macros stay defined after
// this header, while the small helper that declares the switches is removed right after use.
struct Globals {
    // The enum has to stand above BUILD_PURPOSE, which uses it as its type. The numbers are
    // written out, so reordering the names does not change the value behind a name.
    enum class BuildPurpose : int32_t { UNDEFINED = 0, DEV = 1, QA = 2, LIVE = 3, REGRESSION = 4 };
    // Registers the names with Boost.Describe, which ParseMember and MemberName walk. An
    // enumerator added to an enum but not to its describe line would still compile, but could not
    // be read from text and would be written as an empty name. An enum used with the converters
    // below needs such a registration.
    BOOST_DESCRIBE_NESTED_ENUM(BuildPurpose, UNDEFINED, DEV, QA, LIVE, REGRESSION)
    enum class LogInState : int32_t { Offline = 0, Facebook = 1, GameCenter = 2, Both = 3 };
    // Keep this list in step with the enumerators above it, for the same reason as with
    // BuildPurpose.
    BOOST_DESCRIBE_NESTED_ENUM(LogInState, Offline, Facebook, GameCenter, Both)

    // The debug-build switch: on in builds without NDEBUG, off in release builds.
    // Tests set it to exercise both kinds of build (except in a release build).
    RUNNER_TESTER_VALUE(bool, DEBUG, RUNNER_DEBUG_BUILD)
    RUNNER_TESTER_VALUE(BuildPurpose, BUILD_PURPOSE, BuildPurpose::LIVE)
#define RUNNER_DECLARE_TESTER_SWITCH(name, value) RUNNER_TESTER_VALUE(bool, name, value)
    RUNNER_TESTER_SWITCHES(RUNNER_DECLARE_TESTER_SWITCH)
#undef RUNNER_DECLARE_TESTER_SWITCH
    // The settings set that both settings requests name under DEBUG_USE_ONLINESETTINGS_SET.
    RUNNER_TESTER_TEXT(ONLINESETTINGS_SET, "")

    static constexpr bool DEBUG_SOCIAL_MANAGER_SERVER = false;
    // A constexpr member like this one is the same in all builds and cannot be set by tools or
    // tests, unlike the values declared through the RUNNER_TESTER macros.
    static constexpr int32_t DEFAULT_BUNDLES_VERSION = 1;
    static constexpr const char* OVERRIDEN_NEW_ONLINE_SETTINGS_BASE_URL = "";
    static constexpr const char* FAKE_NEW_ONLINE_SETTINGS = "";
    // What DEBUG_USE_FAKE_ONLINE_SETTINGS loads in place of a download (its check
    // line is not checked).
    static constexpr const char* fakeOnlineSettings = "0000000000000000000000000000000000000000\n"
                                                      "[refreshinterval] 3600\n"
                                                      "[enable_local_notifications] true\n"
                                                      "[age_restriction_version] 0\n"
                                                      "[age_restriction_global_default] 13\n"
                                                      "[hide_facebook_incentives] false\n"
                                                      "[asset_bundles_version] 1\n"
                                                      "[abtest_storepricetier_version] 1\n"
                                                      "[abtest_storepricetier_active] true\n"
                                                      "[abtest_storepricetier_segment_offset] 0;33;66\n"
                                                      "[abtest_storepricetier_segment_size] 33;33;34\n"
                                                      "[abtest_storepricetier_segment_payload] A;B;C\n"
                                                      // a character-name weekend: 2-3 January 2027 UTC
                                                      "[event_id] 1799020800\n"
                                                      "[event_type] CharacterName\n"
                                                      "[event_start] 1798848000\n"
                                                      "[event_end] 1799020800\n"
                                                      "[event_value] 0;0\n";

    // The fixed numbers from here to the button duration do not depend on the build macros.
    // Changing one means recompiling the sources that include this header, as the value is built
    // into them.
    static constexpr int32_t MAX_MULTIPLIER = 30;
    static constexpr int32_t MAX_RANK = 1;
    static constexpr int32_t BONUS_FACEBOOK = 5000;
    static constexpr int32_t INITIAL_AMOUNT_OF_KEYS = 5;
    static constexpr int32_t MIN_FRIEND_SCORE_REQUEST_INTERVAL = 15;
    static constexpr int32_t GIFT_BREADCRUMBS_TO_SHOW = 30;
    static constexpr int32_t PLAYERINFO_REDUNDANT_FILES = 1;
    static constexpr int32_t PLAYERINFO_BACKUP_SLOTS = 5;
    static constexpr int32_t PLAYERINFO_ALTERNATE_REDUNDANT_FILES = 0;
    static constexpr int32_t PLAYERINFO_ALTERNATE_BACKUP_SLOTS = 0;
    static constexpr int32_t DAILY_QUEST_MIN_REQUEST_INTERVAL = 120;
    // The layer constants take the numbers 26 and 28 to 31, each used once; 27 is not taken by a
    // constant here. A new layer constant needs a number that differs from these.
    static constexpr int32_t LAYER_2DGUI = 30;
    static constexpr int32_t LAYER_3DGUI = 31;
    static constexpr int32_t LAYER_2DOVERLAY = 28;
    static constexpr int32_t LAYER_3DCLIP = 29;
    static constexpr int32_t LAYER_2DOVERLAY_CLIP = 26;
    static constexpr float BUTTON_TWEEN_DURATION = 0.0f;

    // The DEBUG_ constants from here to DEBUG_LOGIN_STATE are constexpr in tester builds too.
    // Another locale, delay, word or login state therefore takes a rebuild, while the numbers
    // declared after them through the macro can be set at run time outside release builds.
    static constexpr const char* DEBUG_FORCED_LOCALE = "pt-BR";
    static constexpr float DEBUG_LOADING_DELAY_SECONDS = 0.5f;
    static constexpr const char* DEBUG_DAILYWORD = "Day";
    static constexpr LogInState DEBUG_LOGIN_STATE = LogInState::Facebook;
    // The numeric tester values go through the same macro as the switches, so a release build
    // fixes each at the default written here. The index and seed values start at -1 rather than 0,
    // which keeps 0 usable as an ordinary index or seed.
    RUNNER_TESTER_VALUE(int32_t, DEBUG_WELCOME_PACK_ABTEST_DEFAULT_PAYLOAD, 0)
    RUNNER_TESTER_VALUE(int32_t, DEBUG_INTRO_VIDEO_AD_PRIZE_INDEX, -1)
    RUNNER_TESTER_VALUE(int32_t, DEBUG_RANDOM_VIDEO_AD_PRIZE_INDEX, -1)
    RUNNER_TESTER_VALUE(int32_t, DEBUG_RANDOM_VIDEO_AD_PRIZE_SEED, -1)
    // With DEBUG_ENABLE_GET_2_KEYS on, a video prize type's number other than 0 (not set):
    // every video pays one prize of that type, outside the sequence.
    RUNNER_TESTER_VALUE(int32_t, DEBUG_VIDEO_AD_PRIZE_TYPE, 0)
    // With the welcome-back popup switch on, the popup state's number every showing
    // begins in (0: both boxes).
    RUNNER_TESTER_VALUE(int32_t, DEBUG_WELCOME_BACK_REWARD_DEBUG_STATE, 0)
    // With the welcome-back popup switch on and a loot item type set (a reward type's
    // number, 0 = not set), the bonus offer is the item made of these three values.
    RUNNER_TESTER_VALUE(int32_t, DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE, 0)
    RUNNER_TESTER_VALUE(int32_t, DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_UPGRADE_TYPE, 0) // an upgrade type's number
    RUNNER_TESTER_VALUE(int32_t, DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_AMOUNT, 0)
    // The board and character numbers the limited-offer popups show under their switches
    // (0: the first board and the first character).
    RUNNER_TESTER_VALUE(int32_t, debugLimitedBoardPopupId, 0)
    RUNNER_TESTER_VALUE(int32_t, debugLimitedCharacterPopupId, 0)

    static constexpr const char* ONLINESETTINGS_PRIVACY_POLICY_KEY = "privacy_policy_url";
    // These texts are key names and not addresses. The addresses that come with the build are
    // returned by the DEFAULT_ functions further down.
    static constexpr const char* ONLINESETTINGS_CONTACT_SUPPORT_URL_KEY = "contact_support_url";
    static constexpr const char* ONLINESETTINGS_CONTACT_SUPPORT_SHORT_URL_KEY = "contact_support_short_url";

    // Deployment values of the build (empty when not configured).
    static std::string BASE_URL() {
        // The configuration is asked at each call and the text is returned as the caller's own
        // string, so changing the result does not touch the configuration.
        return BuildConfiguration::Get().legacyServicesUrl;
    }
    static std::string DAILY_QUEST_URL() {
        // The path brings its own leading slash, so the base address should be configured without
        // a trailing one. When no base is configured the result is the bare path and not an empty
        // text; a caller that wants to know whether the service is configured has to test BASE_URL
        // instead.
        return BASE_URL() + "/fnk_dailyquests2.php";
    }
    static std::string OVERRIDEN_ONLINE_SETTINGS_BASE_URL() {
        return BuildConfiguration::Get().developerSettingsUrl;
    }
    static std::string URL_FOR_FACEBOOK_POST() {
        return BuildConfiguration::Get().facebookPostUrl;
    }
    static std::string DEFAULT_PRIVACY_POLICY_URL() {
        return BuildConfiguration::Get().privacyPolicyUrl;
    }
    static std::string DEFAULT_CONTACT_SUPPORT_URL() {
        return BuildConfiguration::Get().contactSupportUrl;
    }
    static std::string DEFAULT_CONTACT_SUPPORT_SHORT_URL() {
        return BuildConfiguration::Get().contactSupportShortUrl;
    }
    // The daily-word reply's check salt; never logged.
    static const std::string& DAILY_QUEST_SECRET() {
        // Returned by reference, unlike the addresses above, so the call itself makes no further
        // copy of the value.
        return BuildConfiguration::Get().dailyQuestSecret;
    }

    // Legacy player-file texts. Enumeration names match exactly (letters and case).
    template <class E>
    static OrderedMap<E, bool> convertStringToEnumBoolDictionary(std::string_view text);
    // The layout is name,number,name,number. Pairs with an unknown name or an unreadable number
    // are left out, so the result can hold fewer entries than the text has pairs.
    template <class E>
    static OrderedMap<E, int32_t> convertStringToEnumIntDictionary(std::string_view text);
    // The layout is name-number,number;name-number. The comma is needed inside the lists here, so
    // entries are parted by a semicolon and the name by a dash. An unreadable number becomes 0
    // instead of removing its entry.
    template <class E>
    static OrderedMap<E, std::vector<int32_t>> convertStringToEnumIntArrayDictionary(std::string_view text);
    // Writes name,True,name,False in the map's own iteration order. An empty map gives an empty
    // text.
    template <class E>
    static std::string convertEnumBoolDictionaryToString(const OrderedMap<E, bool>& map);
    // Writes name,number pairs with the same separators that convertStringToEnumIntDictionary
    // splits on.
    template <class E>
    static std::string convertEnumIntDictionaryToString(const OrderedMap<E, int32_t>& map);
    // Writes the semicolon, dash and comma layout that convertStringToEnumIntArrayDictionary takes
    // apart. The two have to change together, or texts written earlier can no longer be read.
    template <class E>
    static std::string convertEnumIntArrayDictionaryToString(const OrderedMap<E, std::vector<int32_t>>& map);
    // Keys and values are taken as they stand: there is no trimming, no name check and no logging,
    // unlike in the enum readers.
    static OrderedMap<std::string, std::string> convertStringToStringStringDictionary(std::string_view text);
    // Nothing is escaped, so keys and values must not contain a comma. A value such as a,b would
    // be read back as two pieces and shift the pairs after it.
    static std::string convertStringStringDictionaryToString(const OrderedMap<std::string, std::string>& map);
    // Every element parsed; an unreadable element is the caller's fault (std::invalid_argument).
    static std::vector<int32_t> convertAllStringToInt(const std::vector<std::string>& texts);
    // Accepts what ParseBool accepts, so True, true and TRUE all read as true. An unreadable
    // element throws, just as with the numbers.
    static std::vector<bool> convertAllStringToBool(const std::vector<std::string>& texts);
    // Writes plain decimal text, such as -5 or 120, which convertAllStringToInt can read again.
    static std::vector<std::string> convertAllIntToString(const std::vector<int32_t>& values);
    // Writes True and False with a capital letter. convertAllStringToBool ignores case, so it
    // reads them back.
    static std::vector<std::string> convertAllBoolToString(const std::vector<bool>& values);

    // One remembered event: the component, the clip name, the time and the function name together
    // say whether an event was added before. TryAddAnimationEvent fills the members by position,
    // so their order here must match the braces there.
    struct AddedAnimationEventInfo {
        // The component's id is the key: a new component may live at a destroyed
        // one's address. The reference only tells when the component is gone.
        int32_t animationId = 0;
        // Tested at the start of each TryAddAnimationEvent call; once it no longer refers to a
        // living component, the whole entry is erased.
        engine::Ref<engine::Animation> animation;
        // Kept as an own string because the caller passes only a view, whose text may be gone
        // after the call.
        std::string clipName;
        // Compared with plain equality and no tolerance. An event at 0.5 and one at 0.5001 are two
        // different events and both get added.
        float time = 0;
        std::string functionName;
    };
    // Every event added through TryAddAnimationEvent on a component that still exists.
    static inline std::vector<AddedAnimationEventInfo> addedAnimEvents;
    // False when this event was added to this clip of this animation before; else adds
    // it and restarts the clip if it was playing, so that the event takes effect.
    static bool TryAddAnimationEvent(engine::Animation& animation, std::string_view clipName,
                                     const engine::AnimationEvent& aniEvent);
    // The animation wrapper's way to TryAddAnimationEvent (installed at process start).
    static IAnimationEventRecord& AnimationEventRecorder();

    // Puts a common prefix before the message so that lines from these helpers can be told apart
    // in the log. The context object is optional, and the converters pass none. Logging does not
    // stop the caller, which has to choose for itself whether to skip, substitute or return.
    static void LogError(std::string_view msg, const engine::Object* context = nullptr) {
        SDebug::LogError("GlobalDebug: " + std::string(msg), context);
    }

private:
    // Gives no value, and neither throws nor logs, when the text is not a number or lies outside
    // 32 bits. That leaves the reaction to the caller: the list converters throw, and the enum
    // converters log.
    static std::optional<int32_t> ParseInt(std::string_view text);
    // No value means that the text is neither true nor false, which is a different result from a
    // value of false. Callers have to test the optional itself before they use the flag in it.
    static std::optional<bool> ParseBool(std::string_view text);
    // Turns a written name into the enumerator. It gives no value for an unknown name, which the
    // readers take as a reason to pass over the entry without a log line.
    template <class E>
    static std::optional<E> ParseMember(std::string_view name);
    // The reverse of ParseMember, used by the writers. The returned text belongs to the enum's
    // static description and must not be freed.
    template <class E>
    static const char* MemberName(E value);
};

// The enumerators are known at compile time, each with its own type, hence the generic lambda and
// mp_for_each in place of a normal loop. The comparison is exact and does not trim: for
// BuildPurpose, QA is found, while qa or a QA with a blank before it gives no value.
template <class E>
std::optional<E> Globals::ParseMember(std::string_view name) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        // mp_for_each cannot be left early, so the test of found makes the remaining enumerators
        // pass without effect after a match.
        if (!found && name == member.name) found = member.value;
    });
    return found;
}

template <class E>
const char* Globals::MemberName(E value) {
    // Stays empty when the value has no described enumerator, for example a number cast to the
    // enum. The writers then put an empty name in the text, and the readers pass over that entry,
    // as no enumerator has an empty name.
    const char* found = "";
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        // There is no guard for an earlier match here: if two enumerators share one number, the
        // later one in the describe list gives the name.
        if (value == member.value) found = member.name;
    });
    return found;
}

// Walks the comma pieces two at a time and keeps the pairs it understands. With BuildPurpose,
// DEV,true,QA,maybe,LIVE gives only DEV=true: QA is logged for its unreadable flag, and LIVE has
// no partner and is never looked at.
template <class E>
OrderedMap<E, bool> Globals::convertStringToEnumBoolDictionary(std::string_view text) {
    OrderedMap<E, bool> map;
    std::vector<std::string_view> pieces = Tessal::Common::Extensions::StringExtensions::Split(text, ',');
    // The step is two even when a pair is skipped, so one bad entry does not shift the names and
    // values after it. The bound is written as i + 1 because size() - 1 would wrap to a huge
    // number for an empty list.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        std::optional<E> key = ParseMember<E>(pieces[i]);
        // An unknown name is no error here. A text that holds a name the enum does not have still
        // loads its other entries.
        if (!key) continue;
        std::optional<bool> flag = ParseBool(pieces[i + 1]);
        // The name was known but its value was not readable, which is worth a log line. The key
        // stays out of the map instead of getting a default, so the caller can tell missing from
        // false.
        if (!flag) {
            LogError("Source string could not parse bool");
            continue;
        }
        // Assignment rather than insertion: if a name appears twice, the later value replaces the
        // earlier one.
        map[*key] = *flag;
    }
    return map;
}

// Same walk as the flag reader, with ParseInt for the values. With BuildPurpose,
// DEV,7,QA,2147483648 gives only DEV=7, because the second number does not fit in 32 bits and is
// logged and skipped.
template <class E>
OrderedMap<E, int32_t> Globals::convertStringToEnumIntDictionary(std::string_view text) {
    OrderedMap<E, int32_t> map;
    std::vector<std::string_view> pieces = Tessal::Common::Extensions::StringExtensions::Split(text, ',');
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        std::optional<E> key = ParseMember<E>(pieces[i]);
        if (!key) continue;
        std::optional<int32_t> number = ParseInt(pieces[i + 1]);
        // This covers both a text that is not a number and one that is out of range; the log line
        // does not tell them apart.
        if (!number) {
            LogError("Source string could not parse int");
            continue;
        }
        map[*key] = *number;
    }
    return map;
}

// Splits in three levels: entries at the semicolon, name from list at the dash, numbers at the
// comma. With BuildPurpose, DEV-1,2;QA-x,4 gives DEV with 1 and 2, and QA with 0 and 4, plus one
// log line for the x.
template <class E>
OrderedMap<E, std::vector<int32_t>> Globals::convertStringToEnumIntArrayDictionary(std::string_view text) {
    OrderedMap<E, std::vector<int32_t>> map;
    for (std::string_view piece : Tessal::Common::Extensions::StringExtensions::Split(text, ';')) {
        // An empty piece, such as one between two semicolons in a row, is not an entry.
        if (piece.empty()) continue;
        std::vector<std::string_view> parts = Tessal::Common::Extensions::StringExtensions::Split(piece, '-');
        // An entry has to split at the dash into exactly a name and a list. An entry with no dash
        // or with more than one is passed over without a log line.
        if (parts.size() != 2) continue;
        std::optional<E> key = ParseMember<E>(parts[0]);
        if (!key) continue;
        std::vector<int32_t> numbers;
        for (std::string_view number : Tessal::Common::Extensions::StringExtensions::Split(parts[1], ',')) {
            std::optional<int32_t> value = ParseInt(number);
            if (!value) LogError("Source string could not parse int");
            // The zero holds the place of the unreadable number, so the numbers after it keep
            // their index in the list. The dictionary of single numbers can drop a bad entry, but
            // dropping one here would shift the rest.
            numbers.push_back(value.value_or(0));
        }
        // The finished list is moved into the map, which avoids a copy; numbers is a fresh vector
        // for each entry. A repeated name replaces the earlier list and does not extend it.
        map[*key] = std::move(numbers);
    }
    return map;
}

// Each entry is written with a comma behind it and the last comma is cut at the end, so the loop
// needs no test for the first entry. DEV=true and QA=false become DEV,True,QA,False.
template <class E>
std::string Globals::convertEnumBoolDictionaryToString(const OrderedMap<E, bool>& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        text += MemberName(key);
        text += ',';
        // The capitalised words read back through ParseBool, which ignores case.
        text += value ? "True" : "False";
        text += ',';
    }
    // The test is required, since pop_back on an empty string is undefined; an empty map leaves
    // the text empty.
    if (!text.empty()) text.pop_back();
    return text;
}

// Works like the flag writer with decimal numbers as values: DEV=7 and QA=-3 become DEV,7,QA,-3.
// The minus sign does no harm, as this layout is split only at commas.
template <class E>
std::string Globals::convertEnumIntDictionaryToString(const OrderedMap<E, int32_t>& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        text += MemberName(key);
        text += ',';
        text += std::to_string(value);
        text += ',';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

// Joins the three levels that the array reader splits: DEV with 1 and 2, and QA with 5, become
// DEV-1,2;QA-5.
template <class E>
std::string Globals::convertEnumIntArrayDictionaryToString(const OrderedMap<E, std::vector<int32_t>>& map) {
    std::string text;
    for (const auto& [key, values] : map) {
        text += MemberName(key);
        text += '-';
        // The comma passed here has to stay the one that the reader splits the numbers at.
        text += Tessal::Common::Utility::StringUtility::ArrayToString(values, ",");
        text += ';';
    }
    // Here the cut character is the semicolon after the last entry, not a comma of its list.
    if (!text.empty()) text.pop_back();
    return text;
}
