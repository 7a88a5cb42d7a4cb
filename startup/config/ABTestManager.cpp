/*
 * Holds the player's A/B tests and the tags of tests joined so far, and answers queries by test
 * identifier. Initialize loads the tags, builds one test per built-in entry and evaluates them; a
 * finished settings download evaluates them again, and a data refresh rebuilds them from the save.
 * A test that turns active adds its tag, which is saved and can exclude other tests. Payload
 * queries fall back to the default payload while a test is inactive or not yet built.
 */
#include "startup/config/ABTestManager.h"

#include "analytics/facade/Flurry.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/services/AnalyticsSave.h"

#include <algorithm>

namespace ABTest {

namespace {

struct State {
    bool initialized = false;
    std::vector<std::string> tags;
    std::vector<ABTest> tests; // in the built-in order
    uint32_t boostsScreen = 0;
    uint32_t earnCoinsScreen = 0;
    uint32_t storeScreen = 0;
    uint32_t quickStorePopup = 0;
    engine::Connection onDownloaded;
    engine::Connection onRefreshed;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void ABTestManager::Initialize() {
    State& s = S();
    if (s.initialized) return;
    // Set before the tests are evaluated, so an onTagAdded handler that calls Initialize again
    // returns at once and subscribes nothing twice.
    s.initialized = true;
    s.onDownloaded = Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [] { OnFinishedDownloadingOnlineSettings(); });
    s.onRefreshed = AppRefresh::hasRefreshed.Subscribe([](RefreshType type) {
        if (AppRefresh::HasFlag(type, RefreshType::Data)) SetupTestData();
    });
    SetupTestData();
}

bool ABTestManager::isInitialized() {
    return S().initialized;
}

// Tags come first because the tests are filtered by them. The tests are built anew since each
// reads its seed and sampling key only in the constructor; pointers from Find become invalid here.
void ABTestManager::SetupTestData() {
    LoadTags();
    State& s = S();
    s.tests.clear();
    for (const ABTestDataItem& item : ABTestData::testData())
        s.tests.emplace_back(item);
    Update();
}

void ABTestManager::LoadTags() {
    // Empty pieces are no tags: kept, the one of an empty text would match an
    // "excluded_tags" setting with an empty piece and exclude every player.
    S().tags = ABTest::SplitTags(AnalyticsSave::abTestTagData());
}

// Rewrites the whole list, {"a", "b"} as "a;b", which LoadTags splits again, so a tag must not
// contain ';'.
void ABTestManager::SaveTags() {
    std::string text;
    for (const std::string& tag : S().tags) {
        if (!text.empty()) text += ';';
        text += tag;
    }
    AnalyticsSave::SetAbTestTagData(text);
}

void ABTestManager::Update() {
    // The built-in order matters: a tag added by an earlier test can exclude a later one in the
    // same pass.
    for (ABTest& test : S().tests)
        Update(test);
}

void ABTestManager::Update(ABTest& test) {
    State& s = S();
    test.Update(s.tags);
    // A tag is added once and stays when its test later turns inactive. The tag can be empty when
    // a debug payload activates a test that never took a segment.
    if (!test.isActive() || test.tag().empty() || std::ranges::find(s.tags, test.tag()) != s.tags.end()) return;
    s.tags.push_back(test.tag());
    onTagAdded.Invoke(test.tag(), test.segmentIndex());
    SaveTags();
}

void ABTestManager::OnFinishedDownloadingOnlineSettings() {
    Update();
    const ::DateTime today = ::DateTime::SpecifyKind(Tessal::CDateTime::UtcNow().Date(), ::DateTimeKind::Utc);
    // Limits the reports to one round per UTC day: downloads at 09:00 and 18:00 report once, at
    // 23:50 and 00:10 twice. The Update above comes first so that reports carry the new settings.
    if (AnalyticsSave::abTestLastDailyEventsReportDate().Date().Ticks() == today.Ticks()) return;
    for (const ABTest& test : S().tests)
        RegisterDailyReport(test);
    AnalyticsSave::SetAbTestLastDailyEventsReportDate(today);
}

void ABTestManager::RegisterDailyReport(const ABTest& test) {
    if (!test.isActive()) return;
    const std::string payload = GetPayloadString(test.identifier());
    const std::string tag = GetTag(test.identifier());
    OrderedMap<std::string, std::string> parameters;
    parameters["Identifier"] = test.identifier();
    // With payload "B" and tag "storepricetier" this sends "B_storepricetier", while
    // onRegisterDailyReport below receives the bare "B".
    parameters["Payload"] = payload + "_" + tag;
    parameters["Tag"] = tag;
    Flurry::LogEventWithSeveralParameters("A/B test daily report", parameters);
    RemoteConfigAnalytics::LogEvent(IRemoteConfigAnalytics::EventType::ABTestDailyReport, false, test.identifier());
    onRegisterDailyReport.Invoke(test.identifier(), payload);
}

ABTest* ABTestManager::Find(std::string_view identifier) {
    for (ABTest& test : S().tests)
        if (test.identifier() == identifier) return &test;
    return nullptr;
}

const ABTestDataItem* ABTestManager::FindItem(std::string_view identifier) {
    for (const ABTestDataItem& item : ABTestData::testData())
        if (item.identifier == identifier) return &item;
    return nullptr;
}

// The forced-disable flag counts only here; the payload getters ask just the test's own
// isActive().
bool ABTestManager::IsActive(std::string_view identifier) {
    const ABTest* test = Find(identifier);
    return test && !test->isForcedDisabled() && test->isActive();
}

std::string ABTestManager::GetTag(std::string_view identifier) {
    const ABTest* test = Find(identifier);
    return test && test->isActive() ? test->tag() : std::string();
}

// Once the tests are built, the answer includes an override from the settings; before that the
// built-in payload serves. An unknown identifier gives an empty string.
std::string ABTestManager::GetDefaultPayload(std::string_view identifier) {
    if (const ABTest* test = isInitialized() ? Find(identifier) : nullptr) return test->defaultPayload();
    const ABTestDataItem* item = FindItem(identifier);
    return item ? item->defaultPayload : std::string();
}

std::string ABTestManager::GetPayloadString(std::string_view identifier) {
    const ABTest* test = Find(identifier);
    return test && test->isActive() ? test->payload() : GetDefaultPayload(identifier);
}

bool ABTestManager::GetPayloadBool(std::string_view identifier) {
    const bool fallback = ABTest::ReadBool(GetDefaultPayload(identifier)).value_or(false);
    const ABTest* test = Find(identifier);
    return test && test->isActive() ? test->GetPayload(fallback) : fallback;
}

// Falls back in steps: the player's payload, the default payload, then 0. With the default "8", an
// active payload "fast" gives 8; with the default "C", an inactive test gives 0.
uint32_t ABTestManager::GetPayloadUInt(std::string_view identifier) {
    const uint32_t fallback = ABTest::ReadUInt(GetDefaultPayload(identifier)).value_or(0u);
    const ABTest* test = Find(identifier);
    return test && test->isActive() ? test->GetPayload(fallback) : fallback;
}

int32_t ABTestManager::GetPayloadInt(std::string_view identifier) {
    const int32_t fallback = ABTest::ReadInt(GetDefaultPayload(identifier)).value_or(0);
    const ABTest* test = Find(identifier);
    return test && test->isActive() ? test->GetPayload(fallback) : fallback;
}

// Other screen names are ignored. The counts live only in memory until SendPageCountFlurry sends
// and clears them.
void ABTestManager::CountPages(std::string_view screenName) {
    State& s = S();
    if (screenName == "FreeStuffScreen")
        ++s.earnCoinsScreen;
    else if (screenName == "UpgradeScreen")
        ++s.boostsScreen;
    else if (screenName == "StoreScreen")
        ++s.storeScreen;
    else if (screenName == "StorePopup")
        ++s.quickStorePopup;
}

void ABTestManager::SendPageCountFlurry() {
    State& s = S();
    if (s.boostsScreen == 0 && s.earnCoinsScreen == 0 && s.storeScreen == 0 && s.quickStorePopup == 0) return;
    OrderedMap<std::string, std::string> parameters;
    parameters["store_visits"] = std::to_string(s.storeScreen);
    parameters["earn_coins_visits"] = std::to_string(s.earnCoinsScreen);
    parameters["boosts_visits"] = std::to_string(s.boostsScreen);
    parameters["quick_store_visits"] = std::to_string(s.quickStorePopup);
    Flurry::LogEventWithSeveralParameters("A/B Screen Opened", parameters);
    s.boostsScreen = s.earnCoinsScreen = s.storeScreen = s.quickStorePopup = 0;
}

bool ABTestManager::HasDebugPayload(std::string_view identifier) {
    const ABTest* test = Find(identifier);
    return test && test->HasDebugPayload();
}

std::string ABTestManager::GetDebugPayload(std::string_view identifier) {
    const ABTest* test = Find(identifier);
    return test ? test->GetDebugPayload() : std::string();
}

void ABTestManager::EnableDebugPayload(std::string_view identifier, std::string_view value) {
    if (ABTest* test = Find(identifier)) {
        test->EnableDebugPayload(value);
        Update(*test);
    }
}

void ABTestManager::DisableDebugPayload(std::string_view identifier) {
    if (ABTest* test = Find(identifier)) {
        test->DisableDebugPayload();
        // Under the debug payload the test's version was held at -1, so a settings version such as
        // 0 counts as new and the test is evaluated again at once.
        Update(*test);
    }
}

const std::vector<std::string>& ABTestManager::tags() {
    return S().tags;
}

// Replaces only the State object; the saved tags and the debug payloads in PlayerPrefs stay and
// affect the next Initialize.
void ABTestManager::ResetForTests() {
    S() = State();
}

} // namespace ABTest
