#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/utilities/time/DateTime.h"
#include "storage/save/facades/DataManager.h"

// What the outside analytics service, the publisher tracker and the A/B tests
// remember between starts: the sampling key, backed-up user ids, the A/B seed and
// tags, and the markers of once-only and once-a-day reports. Plain access to the
// cloud record.
class AnalyticsSave : public DataManager<AnalyticsSave> {
public:
    static float analyticsSamplingKey() { return cloud().analyticsSamplingKey; }
    static void SetAnalyticsSamplingKey(float value) { editCloud().analyticsSamplingKey = value; }
    static bool hasLoggedStaticData() { return cloud().hasLoggedStaticData; }
    static void SetHasLoggedStaticData(bool value) { editCloud().hasLoggedStaticData = value; }
    static DateTime lastLoggedDailyData() { return cloud().lastLoggedDailyData; }
    static void SetLastLoggedDailyData(DateTime value) { editCloud().lastLoggedDailyData = value; }
    static DateTime abTestLastDailyEventsReportDate() { return cloud().abTestLastDailyEventsReportDate; }
    static void SetAbTestLastDailyEventsReportDate(DateTime value) {
        editCloud().abTestLastDailyEventsReportDate = value;
    }
    static std::string abTestPlayerSeed() { return cloud().abTestPlayerSeed; }
    static void SetAbTestPlayerSeed(std::string value) { editCloud().abTestPlayerSeed = std::move(value); }
    static std::string abTestTagData() { return cloud().abTestTagData; }
    static void SetAbTestTagData(std::string value) { editCloud().abTestTagData = std::move(value); }
    static std::string flurryUserId() { return cloud().flurryUserId; }
    static void SetFlurryUserId(std::string value) { editCloud().flurryUserId = std::move(value); }
    // The same field as VarnokAnalyticsSave::varnokAnalyticsUserId.
    static std::string varnokUserId() { return cloud().varnokAnalyticsUserId; }
    static void SetVarnokUserId(std::string value) { editCloud().varnokAnalyticsUserId = std::move(value); }
    static bool hasLoggedGameCenterLogin() { return cloud().hasLoggedGameCenterLogin; }
    static void SetHasLoggedGameCenterLogin(bool value) { editCloud().hasLoggedGameCenterLogin = value; }
    static bool hasLoggedFacebookLogin() { return cloud().hasLoggedFacebookLogin; }
    static void SetHasLoggedFacebookLogin(bool value) { editCloud().hasLoggedFacebookLogin = value; }
    // "socflurdaily" + event name to the local day of the year it was last sent.
    static OrderedMap<std::string, int32_t>& hasLoggedFlurryDailyEventSocial() {
        return editCloud().hasLoggedFlurryDailyEventSocial;
    }
    static void SetHasLoggedFlurryDailyEventSocial(OrderedMap<std::string, int32_t> value) {
        editCloud().hasLoggedFlurryDailyEventSocial = std::move(value);
    }
};
