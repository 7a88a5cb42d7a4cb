/*
 * Gives typed access to the analytics fields of the cloud record. Scalars, dates and strings come
 * back as copies, so a change counts only once it is passed to the matching setter; the daily
 * event map is the exception and is edited in place. PlayerInfoMigrator fills several of these
 * fields from legacy data through the same setters.
 */
#include "storage/save/services/AnalyticsSave.h"

#include "storage/save/facades/DataManagerRecords.h"

float AnalyticsSave::analyticsSamplingKey() {
    return cloud().analyticsSamplingKey;
}

void AnalyticsSave::SetAnalyticsSamplingKey(float value) {
    editCloud().analyticsSamplingKey = value;
}

bool AnalyticsSave::hasLoggedStaticData() {
    return cloud().hasLoggedStaticData;
}

void AnalyticsSave::SetHasLoggedStaticData(bool value) {
    editCloud().hasLoggedStaticData = value;
}

DateTime AnalyticsSave::lastLoggedDailyData() {
    return cloud().lastLoggedDailyData;
}

// Stores the date without converting it. The migration converts to UTC before calling, and other
// callers should hold to the same kind so that dates stay comparable.
void AnalyticsSave::SetLastLoggedDailyData(DateTime value) {
    editCloud().lastLoggedDailyData = value;
}

DateTime AnalyticsSave::abTestLastDailyEventsReportDate() {
    return cloud().abTestLastDailyEventsReportDate;
}

void AnalyticsSave::SetAbTestLastDailyEventsReportDate(DateTime value) {
    editCloud().abTestLastDailyEventsReportDate = value;
}

// Returned by value, so editing the result leaves the saved seed unchanged.
std::string AnalyticsSave::abTestPlayerSeed() {
    return cloud().abTestPlayerSeed;
}

void AnalyticsSave::SetAbTestPlayerSeed(std::string value) {
    editCloud().abTestPlayerSeed = std::move(value);
}

std::string AnalyticsSave::abTestTagData() {
    return cloud().abTestTagData;
}

void AnalyticsSave::SetAbTestTagData(std::string value) {
    editCloud().abTestTagData = std::move(value);
}

std::string AnalyticsSave::flurryUserId() {
    return cloud().flurryUserId;
}

void AnalyticsSave::SetFlurryUserId(std::string value) {
    editCloud().flurryUserId = std::move(value);
}

std::string AnalyticsSave::varnokUserId() {
    return cloud().varnokAnalyticsUserId;
}

// Writes the field varnokAnalyticsUserId, so it also changes what VarnokAnalyticsSave reports as
// its user id.
void AnalyticsSave::SetVarnokUserId(std::string value) {
    editCloud().varnokAnalyticsUserId = std::move(value);
}

bool AnalyticsSave::hasLoggedGameCenterLogin() {
    return cloud().hasLoggedGameCenterLogin;
}

void AnalyticsSave::SetHasLoggedGameCenterLogin(bool value) {
    editCloud().hasLoggedGameCenterLogin = value;
}

bool AnalyticsSave::hasLoggedFacebookLogin() {
    return cloud().hasLoggedFacebookLogin;
}

void AnalyticsSave::SetHasLoggedFacebookLogin(bool value) {
    editCloud().hasLoggedFacebookLogin = value;
}

// Fetched through editCloud because callers update entries directly. The reference follows the
// record's map, so a later call to the setter changes what it shows.
OrderedMap<std::string, int32_t>& AnalyticsSave::hasLoggedFlurryDailyEventSocial() {
    return editCloud().hasLoggedFlurryDailyEventSocial;
}

void AnalyticsSave::SetHasLoggedFlurryDailyEventSocial(OrderedMap<std::string, int32_t> value) {
    editCloud().hasLoggedFlurryDailyEventSocial = std::move(value);
}
