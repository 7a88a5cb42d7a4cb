#include "platform/deviceutility/DeviceUtilityAndroid.h"

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/Exceptions.h"
#include "support/EngineTest.h"

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilityAndroid;
using Tessal::Common::Utility::Depository;
using Tessal::Common::Utility::InvalidOperationException;

// The game's Java plugin as the phone would answer: each method gives the value
// set for it (Java null when none) and every call is recorded.
class FakeJavaPlugin {
public:
    static constexpr const char* kMethods[] = {"set_debugLogEnabled",
                                               "getUserDataPath",
                                               "getCachePath",
                                               "getDeviceIdentifier",
                                               "getBundleVersion",
                                               "getBundleIdentifier",
                                               "getLocale",
                                               "getUnfilteredLocale",
                                               "getOSVersion",
                                               "showNativePopup",
                                               "setDeviceClipBoard",
                                               "getDeviceFreeMemory",
                                               "getDeviceCurrentMemoryUsage",
                                               "getBatteryLevel",
                                               "getBatteryTemperature",
                                               "getFreeDiskSpace",
                                               "getTotalDiskSpace",
                                               "getFreeSDCardSpace",
                                               "getTotalSDCardSpace",
                                               "sendUserToAppSettings",
                                               "isTablet",
                                               "getAndroidExternalSavePath",
                                               "getAndroidApiLevel",
                                               "getAndroidVersionCode",
                                               "getTopInset",
                                               "getBottomInset"};

    void Register() {
        engine::NativeClassHandler handler;
        handler.SetConstructor([this](const engine::NativeArgs&) {
            ++constructed;
            engine::NativeObjectHandler object;
            for (const char* method : kMethods) {
                object.Method(method, [this, method](const engine::NativeArgs& args) {
                    calls.emplace_back(method, args);
                    auto answer = answers.find(method);
                    return answer == answers.end() ? engine::NativeValue() : answer->second;
                });
            }
            return object;
        });
        engine::NativeBridge::RegisterClass(DeviceUtilityAndroid::kJavaClassName, std::move(handler));
    }

    std::vector<engine::NativeArgs> CallsOf(const std::string& method) const {
        std::vector<engine::NativeArgs> found;
        for (const auto& [name, args] : calls)
            if (name == method) found.push_back(args);
        return found;
    }
    // The ticket the last dialog was shown with.
    int64_t LastTicket() const { return CallsOf("showNativePopup").back().at(0).AsInt(); }

    std::map<std::string, engine::NativeValue> answers;
    std::vector<std::pair<std::string, engine::NativeArgs>> calls;
    int constructed = 0;
};

class DeviceUtilityAndroidTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::NativeBridge::ResetForTests();
        Depository::ResetForTests();
        DeviceUtility::ResetForTests();
        java.Register();
    }
    void TearDown() override {
        DeviceUtility::ResetForTests();
        EngineTest::TearDown();
        Depository::ResetForTests();
        engine::NativeBridge::ResetForTests();
    }
    // The Java side answers a dialog; the engine hands the message on in the next frame.
    void Answer(const std::string& message) {
        engine::NativeBridge::SendMessage(DeviceUtilityAndroid::CALLBACK_RECEIVER_NAME,
                                          DeviceUtilityAndroid::kDismissMessage, message);
        Frame();
    }

    FakeJavaPlugin java;
};

TEST_F(DeviceUtilityAndroidTest, EachInitMakesAReceiverWithItsJavaObjectAndSwitchesItsDebugLogOff) {
    DeviceUtility::Init();
    DeviceUtility::Init();
    EXPECT_EQ(java.constructed, 2);
    EXPECT_EQ(engine::FindObjectsOfType<DeviceUtilityAndroid>().size(), 2u);
    EXPECT_EQ(java.CallsOf("set_debugLogEnabled"), (std::vector<engine::NativeArgs>{{false}, {false}}));
}

TEST_F(DeviceUtilityAndroidTest, ADialogShownBeforeALaterInitIsAnsweredOnceThroughTheSharedTickets) {
    DeviceUtility::Init();
    std::vector<std::optional<std::string>> labels;
    DeviceUtility::ShowNativePopup("Title", "Message", "A", "B", [&](const auto& label) { labels.push_back(label); });
    const int64_t ticket = java.LastTicket();
    DeviceUtility::Init();
    engine::ScopedLogCapture log;
    Answer(std::to_string(ticket) + ";-1");
    EXPECT_EQ(labels, (std::vector<std::optional<std::string>>{"B"}));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(DeviceUtilityAndroidTest, QueriesAreTheJavaMethodsResults) {
    struct Case {
        const char* method;
        engine::NativeValue value;
        std::function<engine::NativeValue()> query;
    };
    const Case cases[] = {
        {"getDeviceIdentifier", "id-1", [] { return engine::NativeValue(DeviceUtility::GetDeviceIdentifier()); }},
        {"getBundleVersion", "4.2", [] { return engine::NativeValue(DeviceUtility::GetBundleVersion()); }},
        {"getBundleIdentifier", "com.app", [] { return engine::NativeValue(DeviceUtility::GetBundleIdentifier()); }},
        {"getLocale", "de-DE", [] { return engine::NativeValue(DeviceUtility::GetLocale()); }},
        {"getUnfilteredLocale", "de_DE_#u-fw-mon",
         [] { return engine::NativeValue(DeviceUtility::GetUnfilteredLocale()); }},
        {"getOSVersion", "13", [] { return engine::NativeValue(DeviceUtility::GetOSVersion()); }},
        {"getDeviceFreeMemory", 812, [] { return engine::NativeValue(DeviceUtility::GetDeviceFreeMemory()); }},
        {"getDeviceCurrentMemoryUsage", 300,
         [] { return engine::NativeValue(DeviceUtility::GetCurrentMemoryUsage()); }},
        {"getBatteryLevel", 77, [] { return engine::NativeValue(DeviceUtility::GetBatteryLevel()); }},
        {"getBatteryTemperature", 31.5f, [] { return engine::NativeValue(DeviceUtility::GetBatteryTemperature()); }},
        {"getFreeDiskSpace", 1000, [] { return engine::NativeValue(DeviceUtility::GetFreeDiskSpace()); }},
        {"getTotalDiskSpace", 64000, [] { return engine::NativeValue(DeviceUtility::GetTotalDiskSpace()); }},
        {"getFreeSDCardSpace", 5, [] { return engine::NativeValue(DeviceUtility::GetFreeSDCardSpace()); }},
        {"getTotalSDCardSpace", 6, [] { return engine::NativeValue(DeviceUtility::GetTotalSDCardSpace()); }},
        {"isTablet", true, [] { return engine::NativeValue(DeviceUtility::IsTablet()); }},
        {"getAndroidExternalSavePath", "/sdcard/x",
         [] { return engine::NativeValue(DeviceUtility::GetAndroidExternalSavePath()); }},
        {"getAndroidApiLevel", 33, [] { return engine::NativeValue(DeviceUtility::GetAndroidApiLevel()); }},
        {"getAndroidVersionCode", 1201, [] { return engine::NativeValue(DeviceUtility::GetAndroidVersionCode()); }},
        {"getTopInset", 80, [] { return engine::NativeValue(DeviceUtility::GetAndroidTopCutout()); }},
        {"getBottomInset", 24, [] { return engine::NativeValue(DeviceUtility::GetAndroidBottomCutout()); }},
    };
    for (const Case& c : cases) {
        java.answers[c.method] = c.value;
        EXPECT_EQ(c.query(), c.value) << c.method;
    }
    EXPECT_EQ(DeviceUtility::GetOSIdentifier(), "android");
    EXPECT_EQ(DeviceUtility::GetPeakMemoryUsage(), 0);
    EXPECT_TRUE(DeviceUtility::hasPhysicalBackButton());
    EXPECT_TRUE(DeviceUtility::CanWeSendUserToAppSettings());
    EXPECT_FALSE(DeviceUtility::isKindleDevice());
    DeviceUtility::SetDeviceClipBoard("code");
    EXPECT_EQ(java.CallsOf("setDeviceClipBoard").at(0), engine::NativeArgs{"code"});
}

TEST_F(DeviceUtilityAndroidTest, AJavaNullTextIsEmptyButFolderQueriesFailOnIt) {
    EXPECT_EQ(DeviceUtility::GetLocale(), "");
    struct Case {
        const char* method;
        engine::NativeValue value;
        std::function<std::string()> query;
        const char* error;
    };
    const Case cases[] = {
        {"getUserDataPath", nullptr, DeviceUtility::GetUserDataPath, "Could not get user data path"},
        {"getUserDataPath", "", DeviceUtility::GetUserDataPath, "Could not get user data path"},
        {"getCachePath", "", DeviceUtility::GetCachePath, "Could not get cache path"},
        {"getCachePath", nullptr, DeviceUtility::GetCachePath, "Could not get cache path"},
    };
    for (const Case& c : cases) {
        java.answers[c.method] = c.value;
        try {
            c.query();
            ADD_FAILURE() << c.method << " did not fail";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    java.answers["getCachePath"] = "/data/cache";
    EXPECT_EQ(DeviceUtility::GetCachePath(), "/data/cache");
}

TEST_F(DeviceUtilityAndroidTest, ADialogPassesItsTicketAndLabelsToJava) {
    DeviceUtility::ShowNativePopup("Title", "Message", "A", "B", [](const auto&) {});
    DeviceUtility::ShowNativePopup("Plain", "No answer wanted", "OK");
    auto shown = java.CallsOf("showNativePopup");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (engine::NativeArgs{1, "Title", "Message", "A", "B", nullptr}));
    EXPECT_EQ(shown[1], (engine::NativeArgs{0, "Plain", "No answer wanted", "OK", nullptr, nullptr}));
    EXPECT_EQ(Depository::CountForTests(), 1u) << "only the first dialog waits for an answer";
}

TEST_F(DeviceUtilityAndroidTest, TheDialogAnswerTable) {
    struct Case {
        const char* answer; // {t} is the dialog's ticket
        std::vector<std::optional<std::string>> labels;
        bool malformed;
        int32_t firstTicket = 7;
    };
    using Labels = std::vector<std::optional<std::string>>;
    const Case cases[] = {
        {"{t};-1", Labels{"B"}, false},     {"{t};-2", Labels{"A"}, false}, {"{t};-3", Labels{std::nullopt}, false},
        {" {t} ; -1 ", Labels{"B"}, false}, {"{t};1", Labels{"B"}, false},  {"{t};x", Labels{"A"}, false},
        {"{t};-2", Labels{"A"}, false, 12}, {"{t};-12", Labels{}, false},   {"{t};", Labels{}, false},
        {"{t};-1;0", Labels{}, true},       {"{t}", Labels{}, true},        {"seven;-1", Labels{}, true},
        {"99999999999;-1", Labels{}, true}, {"0;-1", Labels{}, false},      {"{t};-1|{t};-1", Labels{"B"}, false},
    };
    for (const Case& c : cases) {
        Depository::SetNextTicketForTests(c.firstTicket);
        Labels labels;
        DeviceUtility::ShowNativePopup("Title", "Message", "A", "B", std::nullopt,
                                       [&](const std::optional<std::string>& label) { labels.push_back(label); });
        std::string ticket = std::to_string(java.LastTicket());
        std::string answers = c.answer;
        engine::ScopedLogCapture log;
        for (size_t start = 0; start <= answers.size();) {
            size_t bar = answers.find('|', start);
            std::string one = answers.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            for (size_t at; (at = one.find("{t}")) != std::string::npos;)
                one.replace(at, 3, ticket);
            Answer(one);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        EXPECT_EQ(labels, c.labels) << c.answer;
        EXPECT_EQ(log->Contains(engine::LogType::Error, "[DeviceUtilityAndroid] Malformed dialog callback message"),
                  c.malformed)
            << c.answer;
        EXPECT_EQ(log->Count(engine::LogType::Error), c.malformed ? 1u : 0u) << c.answer;
    }
}

TEST_F(DeviceUtilityAndroidTest, ACallbackThatThrowsIsCaughtAndLoggedAsAMalformedAnswer) {
    int calls = 0;
    DeviceUtility::ShowNativePopup("Title", "Message", "A", [&](const auto&) {
        ++calls;
        throw std::runtime_error("the game's own fault");
    });
    const std::string answer = std::to_string(java.LastTicket()) + ";-2";
    engine::ScopedLogCapture log;
    Answer(answer);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[DeviceUtilityAndroid] Malformed dialog callback message"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(log->Count(engine::LogType::Exception), 0u);
    Answer(answer);
    EXPECT_EQ(calls, 1) << "the ticket was checked out before the callback ran";
}

TEST_F(DeviceUtilityAndroidTest, StackedDialogsEachGetTheirOwnAnswer) {
    std::vector<std::string> answers;
    DeviceUtility::ShowNativePopup("First", "", "A", [&](const auto& l) { answers.push_back("first " + *l); });
    int64_t first = java.LastTicket();
    DeviceUtility::ShowNativePopup("Second", "", "B", [&](const auto& l) { answers.push_back("second " + *l); });
    int64_t second = java.LastTicket();
    EXPECT_EQ(Depository::CountForTests(), 2u);
    // The top dialog is closed first, then the one beneath it.
    Answer(std::to_string(second) + ";-2");
    Answer(std::to_string(first) + ";-2");
    EXPECT_EQ(answers, (std::vector<std::string>{"second B", "first A"}));
    EXPECT_EQ(Depository::CountForTests(), 0u);
}

TEST_F(DeviceUtilityAndroidTest, TheReceiverTakesItsTicketsWithItWhenDestroyed) {
    DeviceUtility::ShowNativePopup("First", "", "A", [](const auto&) {});
    ASSERT_EQ(Depository::CountForTests(), 1u);
    engine::Destroy(engine::FindObjectOfType<DeviceUtilityAndroid>()->gameObject());
    Frame();
    EXPECT_EQ(Depository::CountForTests(), 0u);
}

TEST_F(DeviceUtilityAndroidTest, WithoutTheJavaClassTheInteropErrorReachesTheCaller) {
    engine::NativeBridge::UnregisterClass(DeviceUtilityAndroid::kJavaClassName);
    engine::ScopedLogCapture log;
    EXPECT_THROW(DeviceUtility::Init(), engine::NativeBridgeException);
    EXPECT_THROW(DeviceUtility::GetBatteryLevel(), engine::NativeBridgeException);
}

} // namespace
