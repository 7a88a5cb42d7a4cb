/*
 * Holds one value per backend setting, filled with defaults on construction and described field by
 * field so that generic code can read a reply into it. Optional fields mark what has no built-in
 * value, so "not sent" stays distinct from an empty text. Several settings are packed into strings
 * of parallel or paired lists, and some defaults repeat others in a second notation, so such
 * fields have to be changed together. LocalizedOnlineSettings reads the localized maps and the
 * social-link overrides through a shared const pointer.
 */
#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "progression/freecoins/SocialLinkOverrideInfo.h"
#include "progression/records/UserTip.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/data/DescribeRecord.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The backend settings record: what the backend settings service sends inside its
// reply envelope, matched by property name without regard to letter case. Every
// field has its built-in default, and a property the reply lacks keeps it, so a
// first launch without network has a complete record. The game reads the latest
// app version, the loading screen's title and player tips and the social-link
// offer overrides; the other fields are carried for the services that use them.
// Localized maps are keyed by combined locale code ("en", "pt-BR").
namespace Info {

using LocalizedTexts = std::optional<std::map<std::string, std::string>>;

using UserTip = ::UserTip;

// The countries of the default interstitial group, in the service's order.
inline constexpr const char* kDefaultInterstitialCountryCodes =
    "AF;AL;DZ;AS;AD;AO;AI;AQ;AG;AR;AM;AW;AU;AT;AZ;BS;BH;BD;BB;BY;BE;BZ;BJ;BM;BT;BO;BA;BW;BV;BR;IO;BN;BG;B"
    "F;BI;KH;CM;CA;CV;KY;CF;TD;CL;CN;CX;CC;CO;KM;CG;CD;CK;CR;CI;HR;CU;CY;CZ;DK;DJ;DM;DO;TP;EC;EG;SV;GQ;ER"
    ";EE;ET;FK;FO;FJ;FI;FR;FX;GF;PF;TF;GA;GM;GE;DE;GH;GI;GR;GL;GD;GP;GU;GT;GN;GW;GY;HT;HM;VA;HN;HK;HU;IS;"
    "IN;ID;IR;IQ;IE;IL;IT;JM;JP;JO;KZ;KE;KI;KP;KR;KW;KG;LA;LV;LB;LS;LR;LY;LI;LT;LU;MO;MK;MG;MW;MY;MV;ML;M"
    "T;MH;MQ;MR;MU;YT;MX;FM;MD;MC;MN;ME;MS;MA;MZ;MM;NA;NR;NP;NL;AN;NC;NZ;NI;NE;NG;NU;NF;MP;NO;OM;PK;PW;PA"
    ";PG;PY;PE;PH;PN;PL;PT;PR;QA;RE;RO;RU;RW;KN;LC;VC;WS;SM;ST;SA;SN;RS;SC;SL;SG;SK;SI;SB;SO;ZA;SS;GS;ES;"
    "LK;SH;PM;SD;SR;SJ;SZ;SE;CH;SY;TW;TJ;TZ;TH;TG;TK;TO;TT;TN;TR;TM;TC;TV;UG;UA;AE;GB;US;UM;UY;UZ;VU;VE;V"
    "N;VG;VI;WF;EH;YE;ZM;ZW";

struct OnlineSettingsData {
    float mysteryBoxDoubleRewardChance = 100;
    bool mysteryBoxDoubleRewardAllowKeys = true;
    int32_t chartboostDelaySeconds = 20;
    std::string saveMeLocales = "all";
    std::string bundlesEnabledLocales = "all";
    std::string bundlesDisabledLocales;
    int32_t zureraScorematchAmount = 0;
    int32_t zureraRefreshInterval = 600;
    bool tapjoyPreloadVideos = true;
    int32_t zureraGracePeriod = 0;
    // Read from the build configuration whenever a record is constructed, so the configuration
    // must be ready before the first record is made. The same holds for the other two defaults
    // taken from it.
    std::string zureraBaseUrl = BuildConfiguration::Get().tournamentUrl;
    bool tessalAnalyticsEnabled = true;
    float tessalAnalyticsSample = 2.0f;
    std::string fbAdchoiceLink = BuildConfiguration::Get().adChoicesUrl;
    int32_t interstitialGameOverTotalShowSlots = 2;
    int32_t interstitialGameOverActiveShowSlot = 1;
    std::optional<std::string> latestVersionAndroidMinOsVersion;
    std::optional<std::string> latestVersion;
    // None means that no map was sent. A map without a fitting locale gives readers none as well:
    // with "pt-BR" current and "en" as default, a map holding just "en" gives the English text,
    // and one holding just "de" gives nothing.
    LocalizedTexts latestVersionChangelog;
    int32_t cacheTimeoutLimitInterstitial = 30;
    int32_t ageRestrictionThreshold = 13;
    int32_t ageRestrictionVersion = 0;
    int32_t zureraStrangerAmount = 20;
    // Separate from the tips themselves: LocalizedOnlineSettings::userTips() returns them without
    // looking at this flag, so code that shows tips has to test it too.
    bool allowLoadScreenUserTips = false;
    LocalizedTexts loadScreenTitle;
    // Each locale has a complete list, and lists aren't merged. An empty list under the current
    // locale counts as found, so the default locale's tips aren't used in its place.
    std::optional<std::map<std::string, std::vector<UserTip>>> userTips;
    bool interstitialLocationGameoverAfterCountupEnabled = true;
    int32_t interstitialLocationGameoverAfterCountupTimeLimit = 0;
    int32_t abtestTwokeysVersion = 3;
    bool abtestTwokeysActive = true;
    std::string abtestTwokeysTag = "twokeys";
    // The three segment lists go together by position and need equal lengths. Each offset plus its
    // size gives the next offset: 0+1=1, 1+1=2, 2+24=26, 26+24=50, and the last segment ends at
    // 50+50=100. With the payloads below, "A" covers 1 of the 100 and "B" the other 99.
    std::string abtestTwokeysSegmentOffset = "0;1;2;26;50";
    std::string abtestTwokeysSegmentSize = "1;1;24;24;50";
    std::string abtestTwokeysSegmentPayload = "A;B;B;B;B";
    int32_t abtestMainscreenButtonsVersion = 1;
    bool abtestMainscreenButtonsActive = true;
    std::string abtestMainscreenButtonsTag = "mainscreenbuttons";
    // Six positions, read as in the two-keys lists above: four segments of 5 reach 20, then
    // 20+37=57 and 57+37=94. These defaults end at 94, so the range from 94 to 100 belongs to no
    // segment.
    std::string abtestMainscreenButtonsSegmentOffset = "0;5;10;15;20;57";
    std::string abtestMainscreenButtonsSegmentSize = "5;5;5;5;37;37";
    std::string abtestMainscreenButtonsSegmentPayload = "A;B;C;D;B2;C2";
    std::string varnokAnalyticsEndpointBaseurl = BuildConfiguration::Get().makerAnalyticsUrl;
    int32_t varnokAnalyticsMaxGamesWithoutFlush = 1;
    bool varnokAnalyticsEnabled = true;
    float varnokAnalyticsSamplingThreshold = 0.05f;
    // The default event has texts but no running time: eventStart is the latest possible moment
    // and eventEnd the earliest, so no time lies between them. A reply must send both; with just
    // one of them the window stays empty.
    std::string eventType = "MysteryPowerup";
    ::DateTime eventStart = ::DateTime::MaxValue();
    ::DateTime eventEnd = ::DateTime::MinValue();
    std::string eventValue = "moscowCharacter01";
    std::string eventPopupTitleFirst = "MYSTERY";
    std::string eventPopupTitleSecond = "MONDAY";
    std::string eventPopupDescriptionFirst = "Super Mysterizer";
    std::string eventPopupDescriptionSecond = "Pick up surprises in the Orvane";
    // No deal by default. The name is none, and discountEndTime below is the earliest possible
    // moment, so a deal without a sent end time is already over.
    std::optional<std::string> discountDealName;
    int32_t inAppTier1 = 0;
    int32_t inAppTier2 = 0;
    int32_t inAppTier3 = 0;
    int32_t inAppTier4 = 0;
    int32_t inAppTier5 = 0;
    int32_t inAppTier6 = 0;
    int32_t inAppTier7 = 0;
    int32_t inAppTier8 = 0;
    int32_t inAppTier9 = 0;
    int32_t inAppDoubleCoins = 0;
    ::DateTime discountEndTime = ::DateTime::MinValue();
    // Names are separated by commas, and some carry endings such as "clips" or "videoads" that the
    // keys of defaultVideoList lack, so the two lists can't be matched by plain comparison.
    std::string videoadsProviderlist = "adcolony,vungleclips,tapjoyvideoads,supersonicvideoads,chartboostvideoads";
    // Two numbers joined by a semicolon, which defaultVideoList repeats with an underscore:
    // "1;100" here is 1_100 there.
    std::string adcolonyVideoPriority = "1;100";
    std::string vungleVideoPriority = "2;100";
    std::string supersonicVideoPriority = "3;50";
    std::string chartboostVideoPriority = "4;100";
    std::string tapjoyVideoPriority = "5;100";
    // Repeats the five priority fields above in one text, for example "3;50" as 3_50, so a changed
    // default there needs the same change here. The last entry, 7_100, has no field of its own.
    std::string defaultVideoList =
        "adcolony:1_100,vungle:2_100,supersonic:3_50,chartboost:4_100,tapjoy:5_100,flurry:7_100";
    // The two limits work at different scales: at the full 10 an hour, the daily 40 is used up
    // after four hours.
    int32_t interstitialsLimitPerHour = 10;
    int32_t interstitialsLimitPerDay = 40;
    int32_t interstitialProvidersListVersion = 26;
    std::string interstitialGroups = "default";
    // The constant's literals break in the middle of codes and are joined by the compiler: a line
    // ending in "B" and the next starting with "F;BI" give "BF;BI". A separator added at such a
    // break would split a code in two.
    std::string interstitialGroupsDefaultCountryCodes = kDefaultInterstitialCountryCodes;
    // Priority and weight are separate numbers here and are packed together in
    // defaultInterstitialList: priority 2 with weight 100 becomes 2_100.
    int32_t interstitialGroupsDefaultChartboostPriority = 2;
    int32_t interstitialGroupsDefaultChartboostWeight = 100;
    int32_t interstitialGroupsDefaultSupersonicPriority = 3;
    int32_t interstitialGroupsDefaultSupersonicWeight = 100;
    int32_t interstitialGroupsDefaultFacebookPriority = 4;
    int32_t interstitialGroupsDefaultFacebookWeight = 100;
    int32_t interstitialGroupsDefaultInmobiPriority = 5;
    int32_t interstitialGroupsDefaultInmobiWeight = 0;
    int32_t interstitialGroupsDefaultMdotmPriority = 6;
    int32_t interstitialGroupsDefaultMdotmWeight = 0;
    // Lists the providers whose default weight above is 100. The two with weight 0, at priorities
    // 5 and 6, are left out, so giving one of them a weight means adding it here as well.
    std::string defaultInterstitialList = "chartboost:2_100,supersonic:3_100,facebook:4_100";
    // All six ad locations start switched off, so a record without a reply enables none of them.
    bool adLocationHomeVideosEnabled = false;
    bool adLocationEarnCoinsVideosEnabled = false;
    bool adLocationDoubleUpVideosEnabled = false;
    bool adLocationWordyWeekendVideosEnabled = false;
    bool adLocationHomeInterstitialsEnabled = false;
    bool adLocationGameOverInterstitialsEnabled = false;
    // 28800 seconds are 8 hours. The mission-skip cooldown below has the same default but is a
    // field of its own, so a reply can change either one alone.
    int32_t consumableVideoCooldownSeconds = 28800;
    int32_t consumableVideoViewLimit = 2;
    int32_t consumableVideoRewardHoverboard = 3;
    int32_t missionSkipWithVideoCooldownSeconds = 28800;
    // Keyed by link id. LocalizedOnlineSettings hands out texts from the entries by locale and
    // points into this map while it reads, so a record in use must not be changed; new settings
    // come as a new record.
    std::optional<SocialLinkOverrideMap> socialLinkOverrides;
};
// Names every field that the description covers. A new member must be added here too, or generic
// code that walks the description won't see it and it keeps its default. The member's name is also
// the property name that is matched, so renaming a member changes what the reply must send. The
// three groups follow one another without commas between them.
SAVE_DESCRIBE_RECORD(
    OnlineSettingsData, ,
    SAVE_FIELDS(OnlineSettingsData, mysteryBoxDoubleRewardChance, mysteryBoxDoubleRewardAllowKeys,
                chartboostDelaySeconds, saveMeLocales, bundlesEnabledLocales, bundlesDisabledLocales,
                zureraScorematchAmount, zureraRefreshInterval, tapjoyPreloadVideos, zureraGracePeriod, zureraBaseUrl,
                tessalAnalyticsEnabled, tessalAnalyticsSample, fbAdchoiceLink, interstitialGameOverTotalShowSlots,
                interstitialGameOverActiveShowSlot, latestVersionAndroidMinOsVersion, latestVersion,
                latestVersionChangelog, cacheTimeoutLimitInterstitial, ageRestrictionThreshold, ageRestrictionVersion,
                zureraStrangerAmount, allowLoadScreenUserTips, loadScreenTitle, userTips,
                interstitialLocationGameoverAfterCountupEnabled, interstitialLocationGameoverAfterCountupTimeLimit,
                abtestTwokeysVersion, abtestTwokeysActive, abtestTwokeysTag, abtestTwokeysSegmentOffset,
                abtestTwokeysSegmentSize, abtestTwokeysSegmentPayload, abtestMainscreenButtonsVersion,
                abtestMainscreenButtonsActive, abtestMainscreenButtonsTag, abtestMainscreenButtonsSegmentOffset,
                abtestMainscreenButtonsSegmentSize, abtestMainscreenButtonsSegmentPayload)
        SAVE_FIELDS(OnlineSettingsData, varnokAnalyticsEndpointBaseurl, varnokAnalyticsMaxGamesWithoutFlush,
                    varnokAnalyticsEnabled, varnokAnalyticsSamplingThreshold, eventType, eventStart, eventEnd,
                    eventValue, eventPopupTitleFirst, eventPopupTitleSecond, eventPopupDescriptionFirst,
                    eventPopupDescriptionSecond, discountDealName, inAppTier1, inAppTier2, inAppTier3, inAppTier4,
                    inAppTier5, inAppTier6, inAppTier7, inAppTier8, inAppTier9, inAppDoubleCoins, discountEndTime,
                    videoadsProviderlist, adcolonyVideoPriority, vungleVideoPriority, supersonicVideoPriority,
                    chartboostVideoPriority, tapjoyVideoPriority, defaultVideoList, interstitialsLimitPerHour,
                    interstitialsLimitPerDay, interstitialProvidersListVersion, interstitialGroups,
                    interstitialGroupsDefaultCountryCodes, interstitialGroupsDefaultChartboostPriority,
                    interstitialGroupsDefaultChartboostWeight, interstitialGroupsDefaultSupersonicPriority,
                    interstitialGroupsDefaultSupersonicWeight)
            SAVE_FIELDS(OnlineSettingsData, interstitialGroupsDefaultFacebookPriority,
                        interstitialGroupsDefaultFacebookWeight, interstitialGroupsDefaultInmobiPriority,
                        interstitialGroupsDefaultInmobiWeight, interstitialGroupsDefaultMdotmPriority,
                        interstitialGroupsDefaultMdotmWeight, defaultInterstitialList, adLocationHomeVideosEnabled,
                        adLocationEarnCoinsVideosEnabled, adLocationDoubleUpVideosEnabled,
                        adLocationWordyWeekendVideosEnabled, adLocationHomeInterstitialsEnabled,
                        adLocationGameOverInterstitialsEnabled, consumableVideoCooldownSeconds,
                        consumableVideoViewLimit, consumableVideoRewardHoverboard, missionSkipWithVideoCooldownSeconds,
                        socialLinkOverrides))

} // namespace Info
