#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/save/facades/DataManager.h"

// What the outside analytics service, the publisher tracker and the A/B tests
// remember between starts: the sampling key, backed-up user ids, the A/B seed and
// tags, and the markers of once-only and once-a-day reports. Plain access to the
// cloud record.
class AnalyticsSave : public DataManager<AnalyticsSave> {
public:
    static float analyticsSamplingKey();
    static void SetAnalyticsSamplingKey(float value);
    static bool hasLoggedStaticData();
    static void SetHasLoggedStaticData(bool value);
    static DateTime lastLoggedDailyData();
    static void SetLastLoggedDailyData(DateTime value);
    static DateTime abTestLastDailyEventsReportDate();
    static void SetAbTestLastDailyEventsReportDate(DateTime value);
    static std::string abTestPlayerSeed();
    static void SetAbTestPlayerSeed(std::string value);
    static std::string abTestTagData();
    static void SetAbTestTagData(std::string value);
    static std::string flurryUserId();
    static void SetFlurryUserId(std::string value);
    // The same field as VarnokAnalyticsSave::varnokAnalyticsUserId.
    static std::string varnokUserId();
    static void SetVarnokUserId(std::string value);
    static bool hasLoggedGameCenterLogin();
    static void SetHasLoggedGameCenterLogin(bool value);
    static bool hasLoggedFacebookLogin();
    static void SetHasLoggedFacebookLogin(bool value);
    // "socflurdaily" + event name to the local day of the year it was last sent.
    static OrderedMap<std::string, int32_t>& hasLoggedFlurryDailyEventSocial();
    static void SetHasLoggedFlurryDailyEventSocial(OrderedMap<std::string, int32_t> value);
};
