/*
 * Feeds scripted answers through the native bridge and checks the texts that the platform and
 * language queries make of them. A handler is registered under the class name that the query looks
 * up, either by the test itself or by the simulated classes, and failures in the bridge must come
 * through as exceptions. Registrations and the application language are global, so the fixture
 * resets them.
 */
#include "foundation/logging/native/Locale.h"
#include "foundation/logging/native/Platform.h"

#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"

#include <gtest/gtest.h>

#include <string>

using VARNOK::Components::Native::Locale;
using VARNOK::Components::Native::Platform;

namespace {

class NativeQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::NativeBridge::ResetForTests(); }
    void TearDown() override {
        engine::NativeBridge::ResetForTests();
        engine::Application::ResetForTests();
    }
};

} // namespace

TEST_F(NativeQueriesTest, PlatformVersionTexts) {
    struct Case {
        engine::NativeValue version;
        int32_t apiLevel;
        std::string expected;
    };
    // A cleaned version of three or more characters is used as it is. A shorter or null one gives
    // way to the table entry for the API level, and to N/A where the table has none, as for 30 and
    // 0.
    const Case cases[] = {
        {"8.1.0", 27, "Android OS 8.1.0/ API 27"},
        {"7.1.2 (N2G48C)", 25, "Android OS 7.1.2248/ API 25"}, // build-code digits stay
        {"Q", 29, "Android OS 8.0+/ API 29"},
        {"10", 29, "Android OS 8.0+/ API 29"}, // two characters are too few
        {"4.4", 19, "Android OS 4.4/ API 19"}, // three are kept
        {"", 30, "Android OS N/A/ API 30"},
        {nullptr, 21, "Android OS 5.0/ API 21"},
        {"R", 0, "Android OS N/A/ API 0"},
    };
    for (const Case& c : cases) {
        engine::NativeClassHandler handler;
        // Both answers are captured by value, so the handler does not depend on the loop's
        // variables.
        handler.Static("GetPlatformVersion", [v = c.version](const engine::NativeArgs&) { return v; })
            .Static("GetAPILevel", [l = c.apiLevel](const engine::NativeArgs&) { return engine::NativeValue(l); });
        engine::NativeBridge::RegisterClass(Platform::kNativeClassName, std::move(handler));
        EXPECT_EQ(Platform::GetPlatformVersion(), c.expected);
    }
}

TEST_F(NativeQueriesTest, CleanerAndTable) {
    // Digits and dots survive wherever they stand: "1.2" and the later ".3" close up to "1.2.3".
    EXPECT_EQ(Platform::StringCleaner("v1.2-beta.3 x"), "1.2.3");
    EXPECT_EQ(Platform::StringCleaner(""), "");
    EXPECT_EQ(Platform::APIToPlatform().size(), 29u);
    EXPECT_EQ(Platform::APIToPlatform().at(8), "2.2.3");
    EXPECT_EQ(Platform::APIToPlatform().at(25), "7.1.2");
    EXPECT_EQ(Platform::APIToPlatform().count(30), 0u);
}

TEST_F(NativeQueriesTest, SimulatedClassesAnswerAsADevice) {
    Locale::RegisterSimulatedNativeClass();
    Platform::RegisterSimulatedNativeClass("9 (PQ3A)", 28);
    struct Case {
        engine::SystemLanguage language;
        std::string code;
    };
    const Case cases[] = {{engine::SystemLanguage::English, "eng"},
                          {engine::SystemLanguage::German, "deu"},
                          {engine::SystemLanguage::ChineseTraditional, "zho"},
                          {engine::SystemLanguage::Unknown, ""}};
    for (const Case& c : cases) {
        // The class was registered once, before the loop, so the simulated answer must follow the
        // language at the time of each call.
        engine::Application::SetSystemLanguage(c.language);
        EXPECT_EQ(Locale::GetISOThreeLetterLanguageCode(), c.code);
    }
    EXPECT_EQ(Platform::GetPlatformVersion(), "Android OS 8.0+/ API 28"); // "93" is too short
}

TEST_F(NativeQueriesTest, AMissingPluginReachesTheCaller) {
    // SetUp has cleared the registrations, so neither class exists here and neither query may
    // swallow the error.
    EXPECT_THROW(Locale::GetISOThreeLetterLanguageCode(), engine::NativeBridgeException);
    EXPECT_THROW(Platform::GetPlatformVersion(), engine::NativeBridgeException);
    engine::NativeClassHandler handler;
    // A null version falls back to the table, but a value of the wrong type must throw. The API
    // level is valid, which leaves the version as the only cause.
    handler.Static("GetPlatformVersion", [](const engine::NativeArgs&) { return engine::NativeValue(42); })
        .Static("GetAPILevel", [](const engine::NativeArgs&) { return engine::NativeValue(27); });
    engine::NativeBridge::RegisterClass(Platform::kNativeClassName, std::move(handler));
    EXPECT_THROW(Platform::GetPlatformVersion(), engine::NativeBridgeException); // a number is no version text
}
