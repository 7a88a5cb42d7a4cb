#pragma once
#include "engine/native/NativeBridge.h"
#include "platform/PlatformFixture.h"
#include "platform/notifications/AndroidNotifications.h"
#include "platform/notifications/NotificationsMessageHelper.h"

#include <string>

// The game's Java notifications plugin as a test scripts it: "init" accepts the
// activity and the registration calls promise an answer unless a test says otherwise.
class NotificationsTest : public PlatformTest {
protected:
    using AndroidNotifications = Tessal::Common::Plugins::Notifications::Internal::AndroidNotifications;
    using Helper = Tessal::Common::Plugins::Notifications::Internal::NotificationsMessageHelper;

    void SetUp() override {
        PlatformTest::SetUp();
        plugin.Register();
        plugin.answers["init"] = true;
        plugin.answers["registerForRemoteNotifications"] = true;
        plugin.answers["unregisterForRemoteNotifications"] = true;
    }

    // The plugin sends a message to the receiver; the engine hands it on in the next frame.
    void Send(const std::string& method, const std::string& text,
              const std::string& receiver = "NotificationsMessageHelper") {
        engine::NativeBridge::SendMessage(receiver, method, text);
        Frame();
    }
    void AnswerRegistration(const std::string& regid) { Send(Helper::kRegisterCompleted, regid); }
    void AnswerUnregistration(const std::string& success) { Send(Helper::kUnregisterCompleted, success); }

    FakeJavaClass plugin{AndroidNotifications::kPluginClass,
                         {"init", "AreNotificationsEnabled", "getRegistrationId", "getOldRegistrationId",
                          "getErrorMessage", "isErrorUserRecoverable", "registerForRemoteNotifications",
                          "unregisterForRemoteNotifications", "handleUserRecoverableError", "dispose"}};
};
