/*
 * Checks how a push payload, given as a JSON string, is read through typed accessors and by key.
 * Wrong types, missing keys and text that is not a JSON object give empty results instead of
 * exceptions.
 */
#include "platform/notifications/AndroidNotification.h"

#include "engine/loop/Debug.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using Tessal::Common::Plugins::Notifications::Internal::AndroidNotification;

// Values are not converted between types: the badge "3" and the badge 3.0 both read as 0, and an
// alert of 7 reads as no alert. A large integer is cut to its low 32 bits, so 4294967299, which is
// 2^32 + 3, reads as 3.
TEST(AndroidNotificationTest, TheAccessorsReadTheParsedPayload) {
    struct Case {
        const char* payload;
        std::optional<std::string> alert;
        int32_t badge;
        std::optional<std::string> sound;
    };
    const Case cases[] = {
        {R"({"alert":"Your boards miss you","badge":3})", "Your boards miss you", 3, std::nullopt},
        {R"({"alert":"a","badge":"3","sound":"cpush.wav"})", "a", 0, "cpush.wav"},
        {R"({"badge":4294967299})", std::nullopt, 3, std::nullopt},
        {R"({"badge":-1,"alert":7})", std::nullopt, -1, std::nullopt},
        {R"({"badge":3.0})", std::nullopt, 0, std::nullopt},
        {R"({"Alert":"keys keep their case"})", std::nullopt, 0, std::nullopt},
        {R"(["alert","badge"])", std::nullopt, 0, std::nullopt},
        {R"("alert")", std::nullopt, 0, std::nullopt},
        {"", std::nullopt, 0, std::nullopt},
        {"   ", std::nullopt, 0, std::nullopt},
        {"{not json", std::nullopt, 0, std::nullopt},
    };
    engine::ScopedLogCapture log;
    for (const Case& c : cases) {
        AndroidNotification notification(c.payload);
        EXPECT_EQ(notification.alert(), c.alert) << c.payload;
        EXPECT_EQ(notification.badge(), c.badge) << c.payload;
        EXPECT_EQ(notification.sound(), c.sound) << c.payload;
    }
}

TEST(AndroidNotificationTest, AnyKeyReadsItsJsonValue) {
    AndroidNotification notification(
        R"({"title":"Hunt","message":"Find the tokens","type":"weekly_hunt","userInfo":{"day":2},"none":null})");
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(notification.Item("title").AsString(), nullptr);
    EXPECT_EQ(*notification.Item("title").AsString(), "Hunt");
    EXPECT_EQ(*notification.Item("type").AsString(), "weekly_hunt");
    // Kept in a local because AsDict returns a pointer into it.
    storage::Value userInfo = notification.Item("userInfo");
    ASSERT_TRUE(userInfo.IsDict());
    EXPECT_EQ(userInfo.AsDict()->Find("day")->Get<int64_t>(), 2);
    // An explicit null and an absent key look the same to the caller.
    EXPECT_TRUE(notification.Item("none").IsNull());
    EXPECT_TRUE(notification.Item("missing").IsNull());
}

} // namespace
