#pragma once
#include "engine/loop/Event.h"
#include "startup/config/ABTest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The A/B tests of the game: one ABTest per built-in test, evaluated at start-up,
// after every legacy settings download (tests whose version changed) and rebuilt
// after every data refresh. The tags of joined tests are kept in the save for good
// and announced once each (`onTagAdded`); each active test is reported once per UTC
// day at the first settings download of the day. Plus visit counters of a few store
// screens for analytics, and the testers' forced payloads. Main thread.
namespace ABTest {

class ABTestManager {
public:
    // (identifier, payload) of each daily report.
    static inline engine::Event<std::string, std::string> onRegisterDailyReport;
    // (tag, segment index) when a test is joined for the first time.
    static inline engine::Event<std::string, int32_t> onTagAdded;

    // Once; later calls do nothing.
    static void Initialize();
    static bool isInitialized();

    // For one of the built-in identifiers; another identifier is never active, has
    // no tag and the empty payload.
    static bool IsActive(std::string_view identifier);
    static std::string GetTag(std::string_view identifier);
    static std::string GetDefaultPayload(std::string_view identifier);
    static std::string GetPayloadString(std::string_view identifier);
    // The payload read as the type, falling back to the default payload read as the
    // type, and to false or 0 when neither reads.
    static bool GetPayloadBool(std::string_view identifier);
    static uint32_t GetPayloadUInt(std::string_view identifier);
    static int32_t GetPayloadInt(std::string_view identifier);

    static void CountPages(std::string_view screenName);
    static void SendPageCountFlurry();

    static bool HasDebugPayload(std::string_view identifier);
    static std::string GetDebugPayload(std::string_view identifier);
    static void EnableDebugPayload(std::string_view identifier, std::string_view value);
    static void DisableDebugPayload(std::string_view identifier);

    // The tags of the tests the player has joined, in joining order.
    static const std::vector<std::string>& tags();

    // Forgets the tests, tags, counters and subscriptions (tests).
    static void ResetForTests();

private:
    static void SetupTestData();
    static void LoadTags();
    static void SaveTags();
    static void Update();
    static void Update(ABTest& test);
    static void OnFinishedDownloadingOnlineSettings();
    static void RegisterDailyReport(const ABTest& test);
    static ABTest* Find(std::string_view identifier);
    static const ABTestDataItem* FindItem(std::string_view identifier);
};

} // namespace ABTest
